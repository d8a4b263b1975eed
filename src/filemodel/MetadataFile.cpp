#include "filemodel/MetadataFile.h"


namespace corvelle {

MetadataFile::MetadataFile(std::shared_ptr<halvex::TagEditor> editor) : editor_(std::move(editor)) {}

QUrl MetadataFile::url() const
{
    return editor_->source().url();
}

QString MetadataFile::filename() const
{
    return editor_->fileName();
}

bool MetadataFile::isFolder() const
{
    // The import knows; the file system is not asked here, on the main thread.
    return editor_->isFolder();
}

QString decodingPasswordKeychainName()
{
    return QStringLiteral("Corvelle decoding password");
}

} // namespace corvelle
