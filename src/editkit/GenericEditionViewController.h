#pragma once

#include "editionmodel/EditionKind.h"
#include "editionmodel/FlatPresetEdition.h"
#include "editionmodel/PresetEditionRowValue.h"
#include "engine/halvex/tags/TagValueTableRowValue.h"
#include "engine/halvex/tags/TagValueTableValueSet.h"
#include "widgets/content/ContentValue.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace corvelle {

// The base of every value editor: the view that shows and changes the value of one kind of tag.
//
// What a kind of editor answers without being on screen (a row's display value, the preset
// operations it supports, ...) is in EditionKindTraits, which also chooses the kind for a tag.
//
// The host contract: the host makes the editor through EditionViewControllerFactory (its
// constructor builds the form and sets it up), installs it, loads a value set or a preset entry,
// passes its layout and its changes handler, reads hasValueChanges() while the step shows and
// editedValue() when the step is left. The changes handler runs each time hasValueChanges() flips,
// and when the reason the entry cannot be written (entryProblem(), customValueProblem()) comes,
// goes or changes.
class GenericEditionViewController : public QWidget {
    Q_OBJECT

public:
    ~GenericEditionViewController() override;

    virtual EditionKind editionKind() const = 0;

    virtual void updateInterface() {}
    virtual void resetValue();
    virtual void focus() {}
    bool hasValueChanges() const { return hasValueChanges_; }
    void setHasValueChanges(bool changed);
    void setChangesHandler(std::function<void()> handler);
    // The text to write; none when the editor gives no value (the tag stays as it is).
    virtual std::optional<QString> editedValue() const { return std::nullopt; }
    // The items of a list value, for hosts that write a list tag item by item (an item may hold
    // a comma); none where the editor gives one text.
    virtual std::optional<QStringList> editedValues() const { return std::nullopt; }
    // Why the value the user entered cannot be written, for the host to show while it does not
    // apply it; none when it can, or when nothing was entered.
    virtual std::optional<QString> entryProblem() const { return std::nullopt; }
    // Why the editor gives no value to set as a custom value (a preset entry, or a value set on
    // the selected tags): what entryProblem() says, or that no choice shows chosen or no number
    // is typed, which a custom value cannot stand for. None when it gives one.
    virtual std::optional<QString> customValueProblem() const { return entryProblem(); }
    virtual void loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row);
    virtual void loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet);
    virtual void setVerticalLayout(bool vertical);

    void markValueChanged();
    void validateHostEdition();

Q_SIGNALS:
    void validateEditionRequested();

protected:
    explicit GenericEditionViewController(QWidget* parent = nullptr);

    // Called last by each editor's constructor, once its form is built: setupViews(), then
    // startObserving().
    void setUpEditor();
    virtual void setupViews() {}
    virtual void startObserving() {}
    // Editors that observe call it from their own destructor.
    virtual void stopObserving() {}

    // Runs the changes handler when entryProblem() or customValueProblem() changed since the
    // last call.
    void updateEntryProblem();

    // The custom value of a row whose edition sets one.
    static std::optional<halvex::UseCustomValueSettings> customValue(const PresetEditionRowValue& row);

private:
    std::function<void()> changesHandler_ = [] {};
    bool hasValueChanges_ = false;
    using Problems = std::pair<std::optional<QString>, std::optional<QString>>;
    Problems problems() const { return {entryProblem(), customValueProblem()}; }
    Problems reportedProblems_;
};

} // namespace corvelle
