#pragma once

#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "sectionkit/EditorWindowHost.h"

#include <QMainWindow>
#include <QMenu>
#include <QUrl>

#include <memory>

namespace corvelle::test {

// A window controller over a list of files held in memory, in the section its user chooses: it
// records the files it is asked to open. With `sharedModel`, its bars show the list through one
// model and one selection, as the editor window's do; without, each bar makes its own.
class FileListHost : public EditorWindowHost {
public:
    explicit FileListHost(EditorContentSection shown = EditorContentSection::welcome, bool sharedModel = false)
        : section(shown)
    {
        if (sharedModel) {
            model_ = std::make_unique<MetadataFileListModel>(&list_);
            selection_ = std::make_unique<MetadataFileListSelectionModel>(model_.get());
        }
        window_.resize(1200, 800);
    }

    QWidget* window() const override { return const_cast<QMainWindow*>(&window_); }
    QMainWindow& mainWindow() { return window_; }
    void updateInterface() override {}
    QMenu* fileContextualMenu() const override { return const_cast<QMenu*>(&menu_); }
    MetadataFileList* metadataFileList() const override { return const_cast<MetadataFileList*>(&list_); }
    halvex::TagValueTable* tagValueTable() const override { return nullptr; }
    void switchToPreviewSection() override {}
    void switchToTagsSection() override {}
    void switchToMapSection() override {}
    void switchToRawSection() override {}
    void addTagEditors(const QList<std::shared_ptr<halvex::TagEditor>>&) override {}
    MetadataFileListModel* fileListModel() const override { return model_.get(); }
    QItemSelectionModel* fileSelectionModel() const override { return selection_.get(); }
    void addFiles(const QList<QUrl>& urls) override { openedUrls << urls; }
    EditorContentSection contentSection() const override { return section; }

    EditorContentSection section;
    QList<QUrl> openedUrls;

private:
    QMainWindow window_;
    MetadataFileList list_;
    QMenu menu_;
    std::unique_ptr<MetadataFileListModel> model_;
    std::unique_ptr<MetadataFileListSelectionModel> selection_;
};

} // namespace corvelle::test
