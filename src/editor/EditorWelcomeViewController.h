#pragma once

#include "sectionkit/EditorViewController.h"

#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace Ui {
class EditorWelcomeView;
} // namespace Ui

namespace corvelle {

class DropFilesView;

// The section shown while no file is open: it invites the user to open files, by the open
// dialog or by dropping files and folders on it.
class EditorWelcomeViewController final : public EditorViewController {
    Q_OBJECT

public:
    explicit EditorWelcomeViewController(EditorWindowHost* editorWindowController);
    ~EditorWelcomeViewController() override;

    WindowTitleVisibility windowTitleVisibility() const override { return WindowTitleVisibility::visible; }
    QString windowTitle() const override;
    QString windowSubtitle() const override;

    void setupViews() override;
    void addToolbarItems() override;
    void addTouchBarItems() override;
    void updateInterface() override;

    bool canOpenFilesFromFinder() const { return hasWindowController(); }
    bool canOpenFilesFromPhotos() const { return hasWindowController(); }
    // The window's open actions, run when their rules allow.
    void openFilesFromFinder();
    void openFilesFromPhotos();

    QPushButton* openPhotosButton() const { return openPhotosButton_; }
    // Says that the tag database is on its way, or why it could not be made; hidden once it is
    // there.
    QLabel* tagDatabaseStatusLabel() const { return tagDatabaseStatusLabel_; }
    // Says that the stored libraries (presets, keywords, ...) are still being read.
    QLabel* libraryLoadingStatusLabel() const { return libraryLoadingStatusLabel_; }

private:

    // The compiled form, set up on this widget when the section is made.
    std::unique_ptr<Ui::EditorWelcomeView> ui_;

    DropFilesView* dropFilesView_ = nullptr;
    QLabel* titleTextField_ = nullptr;
    QLabel* subtitleTextField_ = nullptr;
    QLabel* placeholderImageView_ = nullptr;
    QLabel* tagDatabaseStatusLabel_ = nullptr;
    QLabel* libraryLoadingStatusLabel_ = nullptr;
    QPushButton* openFinderButton_ = nullptr;
    QPushButton* openPhotosButton_ = nullptr;
    QPointer<QAction> openFinderAction_;
    QPointer<QAction> openPhotosAction_;
};

} // namespace corvelle
