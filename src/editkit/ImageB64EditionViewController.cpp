/*
 * Shows a picture kept as base64 text and lets the user replace, crop, scale or delete it. Loading
 * goes through loadValue(), which keeps the stored text beside the decoded image; user changes go
 * through setEditedImage(), which marks the image edited and tells the host. editedValue() rests
 * on that mark: untouched text goes back as it came, and an edited image is encoded anew. The
 * writable, mixed and staged deletion flags decide which buttons work and what text replaces a
 * missing picture, so they are set before loadValue() refreshes the view.
 */
#include "editkit/ImageB64EditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "engine/halvex/tags/ReadOnlyFileTags.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ValueConverter.h"
#include "editkit/EditKitSettings.h"
#include "platform/brisa/ui/JpegPicture.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/FormTexts.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DropFilesView.h"

#include "ui_ImageB64EditionView.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvelle {

const QList<QSize>& ImageB64EditionViewController::cropRatios()
{
    static const QList<QSize> ratios{{1, 1}, {16, 10}, {16, 9}, {8, 10}, {5, 7}, {4, 3}, {3, 5}, {3, 2}};
    return ratios;
}

const QList<int>& ImageB64EditionViewController::resizeSides()
{
    static const QList<int> sides{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    return sides;
}

ImageB64EditionViewController::ImageB64EditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::ImageB64EditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

ImageB64EditionViewController::~ImageB64EditionViewController() = default;

QSize ImageB64EditionViewController::croppedSize(QSize size, QSize ratio)
{
    if (size.isEmpty() || ratio.isEmpty())
        return QSize();
    // The smaller ratio gives the largest area that fits. A 4000x3000 image at 16:9 has scales 250
    // and 333.3, so it becomes 4000x2250. Fractions are cut off: a 1x1000 image at 16:9 comes to
    // 1x0, an empty size that crop() turns down.
    const double scale = std::min(double(size.width()) / ratio.width(), double(size.height()) / ratio.height());
    return QSize(int(ratio.width() * scale), int(ratio.height() * scale));
}

QSize ImageB64EditionViewController::resizedSize(QSize size, int side)
{
    if (size.isEmpty() || side <= 0)
        return QSize();
    // The longer side meets the limit: 4000x3000 with side 1000 has scale 0.25 and becomes
    // 1000x750. Smaller images grow, so 200x100 with side 400 becomes 400x200. A very thin image
    // can lose its short side to rounding down, and resize() then does nothing.
    const double scale = std::min(double(side) / size.width(), double(side) / size.height());
    return QSize(int(size.width() * scale), int(size.height() * scale));
}

std::optional<QImage> ImageB64EditionViewController::imageOfValue(const QString& value)
{
    const QString text = value.startsWith(base64ValuePrefix) ? value.mid(base64ValuePrefix.size()) : value;
    // Strict decoding makes ordinary text, such as a size note, count as no image. By default Qt
    // would skip the invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(decoded.decoded);
    QImageReader reader(&buffer);
    // Upright, as its EXIF orientation says: the JPEG written back holds no orientation.
    reader.setAutoTransform(true);
    // The size is asked for before the pixels are decoded, so a huge image costs no memory for
    // them. The product is taken in 64 bits because 50000x50000 no longer fits an int. Exactly
    // 10000x10000 still passes, and so does a format that reports no size.
    if (reader.size().isValid() && qint64(reader.size().width()) * reader.size().height() > maximumPixelCount)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void ImageB64EditionViewController::setupViews()
{
    // It says in words what stands in for a picture.
    ui_->imageView->setWordWrap(true);
    auto* cropMenu = new QMenu(ui_->cropButton);
    for (const QSize ratio : cropRatios())
        cropMenu->addAction(QStringLiteral("%1:%2").arg(ratio.width()).arg(ratio.height()), this, [this, ratio] { crop(ratio); });
    ui_->cropButton->setMenu(cropMenu);
    auto* resizeMenu = new QMenu(ui_->resizeButton);
    for (const int side : resizeSides()) {
        resizeMenu->addAction(localizedString(QStringLiteral("B64ImageResizeToTitle"), {side}), this,
                              [this, side] { resize(side); });
    }
    ui_->resizeButton->setMenu(resizeMenu);
    connect(ui_->chooseButton, &QPushButton::clicked, this, &ImageB64EditionViewController::openImagePanel);
    connect(ui_->deleteButton, &QPushButton::clicked, this, &ImageB64EditionViewController::removeImage);
    // Reads writable_ at the time of the drop, so the handler set here follows later loads. Of
    // several files only the first is taken.
    ui_->dropFilesView->setCanImportHandler([this](const QList<QUrl>& urls) { return writable_ && !urls.isEmpty(); });
    ui_->dropFilesView->setImportHandler([this](const QList<QUrl>& urls) {
        return !urls.isEmpty() && importImageFile(urls.constFirst().toLocalFile());
    });
    updateInterface();
}

void ImageB64EditionViewController::updateInterface()
{
    if (image_) {
        // Caps the preview at 512 and keeps at least 64 on each side, whatever the label's size at
        // the moment: a label of 1200x40 gives room for 512x64.
        const QSize room = ui_->imageView->size().boundedTo(QSize(512, 512)).expandedTo(QSize(64, 64));
        ui_->imageView->setPixmap(QPixmap::fromImage(image_->scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        ui_->imageView->clear();
        // In place of a picture, what stands for it: the files differ, or the deletion waits for
        // the save.
        if (mixed_ && !imageEdited_)
            ui_->imageView->setText(localizedString(QStringLiteral("B64ImageMixedPicturesTitle")));
        else if (deletionStaged_ || imageEdited_)
            ui_->imageView->setText(localizedString(QStringLiteral("B64ImageDeletedTitle")));
    }
    ui_->chooseButton->setEnabled(writable_);
    ui_->deleteButton->setEnabled(canDeleteImage());
    ui_->cropButton->setEnabled(canEditImage());
    ui_->resizeButton->setEnabled(canEditImage());
}

void ImageB64EditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    writable_ = true;
    mixed_ = false;
    deletionStaged_ = false;
    ui_->messageLabel->clear();
    // Comes last because it refreshes the buttons and the text from the flags above.
    loadValue(std::nullopt);
}

void ImageB64EditionViewController::focus()
{
    ui_->chooseButton->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> ImageB64EditionViewController::editedValue() const
{
    // Also covers stored text that could not be decoded: it goes back unchanged although no
    // picture is shown.
    if (!imageEdited_ && loadedValue_)
        return loadedValue_;
    // Untouched, files with different pictures keep each its own.
    if (!imageEdited_ && mixed_)
        return std::nullopt;
    // Empty text stands for no picture, either because it was deleted or because none was loaded.
    if (!image_)
        return QString();
    // Transparent areas on white: a JPEG holds none.
    const QByteArray jpeg = brisa::JpegPicture::encoded(*image_, 100);
    if (jpeg.isEmpty())
        return QString();
    return base64ValuePrefix + QString::fromLatin1(jpeg.toBase64());
}

void ImageB64EditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    if (const auto settings = customValue(*row))
        loadValue(settings->value);
}

void ImageB64EditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet || valueSet->tagItems().isEmpty())
        return;
    // A file ExifTool cannot write shows its picture, and the picture cannot be changed.
    writable_ = valueSet->isWritable();
    const ostrak::TagName tagName = valueSet->tagItems().constFirst().tagName();
    const QList<std::shared_ptr<halvex::TagEditor>>& editors = valueSet->editors();
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::multiple) {
        // Files with different pictures, or some with none: no one picture stands for them, but
        // they can all be given one, or all lose theirs.
        mixed_ = true;
        loadValue(std::nullopt);
        return;
    }
    // No picture where an edit not saved yet deleted it.
    deletionStaged_ = common.value().value_or(QString()).isEmpty()
                      && std::any_of(editors.cbegin(), editors.cend(),
                                     [&tagName](const auto& editor) { return editor && editor->isEdited(tagName); });
    // With neither one shared value nor several, there is nothing to decode; the view stays empty,
    // or tells of the deletion when one is staged.
    if (common.kind() != halvex::MultiValuedString::Kind::single) {
        loadValue(std::nullopt);
        return;
    }
    loadValue(common.value());
    // Binary values come as a size note; the file's own bytes are the value then, read from the
    // file's own picture tag where the cover's tag stands for it (an MP3's ID3 Picture). A
    // picture that an edit deletes is gone already, whatever the file still holds.
    if (!image_ && !deletionStaged_ && !editors.isEmpty()) {
        const halvex::TagEditor& editor = *editors.constFirst();
        QByteArray bytes = editor.binaryValue(tagName);
        if (bytes.isEmpty() && !editor.currentValue(tagName)) {
            if (const auto own = halvex::ReadOnlyFileTags::of(editor).standIn(tagName))
                bytes = editor.binaryValue(*own);
        }
        // This second load replaces the size note as the stored text, so an untouched editor gives
        // back the picture's bytes and not the note. It does not count as an edit.
        if (!bytes.isEmpty())
            loadValue(base64ValuePrefix + QString::fromLatin1(bytes.toBase64()));
    }
}

void ImageB64EditionViewController::setVerticalLayout(bool vertical)
{
    ui_->layoutStackView->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void ImageB64EditionViewController::crop(QSize ratio)
{
    if (!canEditImage())
        return;
    // Works on the image as it stands, so crops add up: a second one cuts what the first left.
    const QSize size = croppedSize(image_->size(), ratio);
    if (size.isEmpty())
        return;
    QImage cropped(size, QImage::Format_RGBA8888);
    cropped.fill(Qt::transparent);
    QPainter painter(&cropped);
    // The old image's centre on the new one's: both sides lose the same.
    painter.drawImage(QPointF((size.width() - image_->width()) / 2.0, (size.height() - image_->height()) / 2.0), *image_);
    // Painting has to end before the image is handed on and shared.
    painter.end();
    setEditedImage(cropped);
}

void ImageB64EditionViewController::resize(int side)
{
    if (!canEditImage())
        return;
    const QSize size = resizedSize(image_->size(), side);
    if (size.isEmpty())
        return;
    // The size already has the right proportion, so the image fills it exactly. Scaling starts
    // from the current pixels: going down to 100 and then up to 1000 does not bring back detail.
    setEditedImage(image_->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ImageB64EditionViewController::removeImage()
{
    // With mixed pictures no image is on show, yet this still counts as an edit: editedValue()
    // then gives empty text instead of none, which removes the picture from all the files.
    if (canDeleteImage())
        setEditedImage(std::nullopt);
}

bool ImageB64EditionViewController::importImageFile(const QString& path)
{
    if (!writable_)
        return false;
    QImageReader reader(path);
    // A phone's photo stands as the phone showed it: its EXIF orientation turns it upright.
    reader.setAutoTransform(true);
    QString reason;
    QImage image;
    if (reader.size().isValid() && qint64(reader.size().width()) * reader.size().height() > maximumPixelCount) {
        reason = localizedString(QStringLiteral("B64ImageTooLargeReason"),
                                 {reader.size().width(), reader.size().height()});
    } else {
        image = reader.read();
        if (image.isNull())
            reason = reader.errorString();
    }
    // An oversized file never reaches read(), so its image is null as well and both failures end
    // here, each with its own reason. The current picture and the edit mark stay as they were.
    if (image.isNull()) {
        ui_->messageLabel->setText(localizedString(QStringLiteral("B64ImageUnreadableFileMessage"),
                                                   {QFileInfo(path).fileName(), reason}));
        return false;
    }
    ui_->messageLabel->clear();
    setEditedImage(image);
    return true;
}

void ImageB64EditionViewController::openImagePanel()
{
    QStringList patterns;
    // Builds the filter from the formats Qt can read on this system, as in "*.png *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    auto* panel = new QFileDialog(window(), localizedString(QStringLiteral("B64ImageChooseTitle")));
    FileDialogFolder::follow(panel, Settings::coverImagesLastFolder());
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(localizedString(QStringLiteral("B64ImageFileFilterTitle"), {patterns.join(QLatin1Char(' '))}));
    // With this editor as context, the connection ends if the editor is destroyed while the panel
    // is open.
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString& path) { importImageFile(path); });
    brisa::SheetPresenter::presentSheet(this, panel, {});
}

QLabel* ImageB64EditionViewController::messageLabel() const { return ui_->messageLabel; }
QToolButton* ImageB64EditionViewController::cropButton() const { return ui_->cropButton; }
QToolButton* ImageB64EditionViewController::resizeButton() const { return ui_->resizeButton; }

void ImageB64EditionViewController::loadValue(const std::optional<QString>& value)
{
    loadedValue_ = value;
    imageEdited_ = false;
    // Text that holds no image leaves image_ empty while loadedValue_ keeps it.
    image_ = value ? imageOfValue(*value) : std::nullopt;
    updateInterface();
}

void ImageB64EditionViewController::setEditedImage(std::optional<QImage> image)
{
    image_ = std::move(image);
    // Set before markValueChanged(), whose handler may ask for the edited value at once. That
    // handler runs only when the changed flag flips, so the view is refreshed separately after
    // each edit.
    imageEdited_ = true;
    markValueChanged();
    updateInterface();
}

} // namespace corvelle
