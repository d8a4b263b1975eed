#pragma once

#include "editkit/GenericEditionViewController.h"

#include <QImage>
#include <QSize>

#include <memory>

class QLabel;
class QToolButton;

namespace Ui {
class ImageB64EditionView;
}

namespace corvelle {

// Edits an image stored as "base64:" text (cover art and the like): shows it, takes a chosen
// or dropped file, deletes, crops to a proportion and scales to a size, and gives back the
// edited image as JPEG. While the image is unchanged it gives back the stored text itself, so
// finishing without a change re-encodes nothing.
class ImageB64EditionViewController : public GenericEditionViewController {
    Q_OBJECT

public:
    // The proportions of the crop menu (width, height) and the sides of the size menu.
    static const QList<QSize>& cropRatios();
    static const QList<int>& resizeSides();
    // A larger image file is refused rather than decoded.
    static constexpr qint64 maximumPixelCount = 100'000'000;

    explicit ImageB64EditionViewController(QWidget* parent = nullptr);
    ~ImageB64EditionViewController() override;

    EditionKind editionKind() const override { return EditionKind::imageB64; }

    // The centre of the image at the proportion, and the image scaled to fit a square of the side.
    static QSize croppedSize(QSize size, QSize ratio);
    static QSize resizedSize(QSize size, int side);
    // The image of a stored value, with or without the prefix; none for anything else.
    static std::optional<QImage> imageOfValue(const QString& value);

    void updateInterface() override;
    void resetValue() override;
    void focus() override;
    std::optional<QString> editedValue() const override;
    void loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row) override;
    void loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet) override;
    void setVerticalLayout(bool vertical) override;

    const std::optional<QImage>& image() const { return image_; }
    // There is an image, and the value set (if any) can be written.
    bool canEditImage() const { return writable_ && image_.has_value(); }
    // There is a picture to delete: the one shown, or those of files that differ.
    bool canDeleteImage() const { return writable_ && (image_.has_value() || (mixed_ && !imageEdited_)); }
    // The files of the value set hold different pictures, or some hold none.
    bool showsMixedPictures() const { return mixed_; }
    void crop(QSize ratio);
    void resize(int side);
    void removeImage();
    // Takes the image of the file; a file that is no readable image keeps the current image and
    // shows why. Whether the image was taken.
    bool importImageFile(const QString& path);
    void openImagePanel();

    QLabel* messageLabel() const;
    QToolButton* cropButton() const;
    QToolButton* resizeButton() const;

protected:
    void setupViews() override;

private:
    void loadValue(const std::optional<QString>& value);
    void setEditedImage(std::optional<QImage> image);

    std::unique_ptr<Ui::ImageB64EditionView> ui_;
    std::optional<QImage> image_;
    // The stored text, given back while the user has not changed the image.
    std::optional<QString> loadedValue_;
    // The image was chosen, dropped, cropped, resized or deleted since the value was loaded. The
    // host's changes flag cannot tell: a host clears it as it leaves, before it reads the value.
    bool imageEdited_ = false;
    // The loaded value set can be written: a file's picture that cannot be is only shown.
    bool writable_ = true;
    // The value set's files hold different pictures (or some none), and no one is shown.
    bool mixed_ = false;
    // An edit not saved yet deletes the picture.
    bool deletionStaged_ = false;
};

} // namespace corvelle
