/*
 * Tests files against a filter and turns the filter into JSON and back. A MetadataFile is wrapped
 * in an EditorCandidate, so the test itself knows only the Candidate interface and runs as one
 * chain of conditions. Text constraints prepare their words or expression when they are built and
 * answer through test(), while the enum constraints share passes(), which goes by their numeric
 * values. In JSON a text constraint is its case and its raw text, and decoding goes through the
 * same factories, so the prepared parts are built anew.
 */
#include "filemodel/MetadataFileListFilter.h"

#include "engine/halvex/places/TagEditorLocation.h"
#include "platform/brisa/core/KeyedJson.h"
#include "platform/brisa/core/StringHelpers.h"

namespace corvelle {

namespace {

using Filter = MetadataFileListFilter;

// Consecutive separators give empty words, which the word test skips.
QStringList wordsOf(const QString& text)
{
    // White space closes a word even when nothing was gathered, so n spaces give n + 1 words: "a
    // b" with two spaces gives "a", an empty word and "b", and an empty text gives one empty word.
    QStringList words;
    QString word;
    for (const QChar character : text) {
        if (character.isSpace()) {
            words.append(word);
            word.clear();
        } else {
            word.append(character);
        }
    }
    // The last word has no space after it to close it; without this line "red car" would give
    // "red" alone.
    words.append(word);
    return words;
}

// Answers the questions from a file and its tag editor at the moment they are asked, keeping no
// copy of the answers.
class EditorCandidate : public Filter::Candidate {
public:
    // The editor is dereferenced here, so the file must have one before it is tested.
    explicit EditorCandidate(const MetadataFile& file) : file_(file), editor_(*file.editor()) {}

    QString filename() const override { return file_.filename(); }
    bool hasEdits() const override { return editor_.hasEdits(); }
    bool isFolder() const override { return file_.isFolder(); }
    QList<ostrak::TagName> tagNames() const override { return editor_.tagNames(); }
    std::optional<QString> currentValue(const ostrak::TagName& tagName) const override
    {
        return editor_.currentValue(tagName);
    }
    bool oneOrMoreExifLocationTagsAreEdited() const override
    {
        return halvex::oneOrMoreExifLocationTagsAreEdited(editor_);
    }
    bool hasOneOrMoreExifLocationValues() const override
    {
        return halvex::hasOneOrMoreExifLocationValues(editor_);
    }

private:
    // References, not owners: the candidate must not outlive the file, which holds for the
    // temporary made in matches().
    const MetadataFile& file_;
    const halvex::TagEditor& editor_;
};

// The first case of a three-case constraint passes every file, the second passes when the
// answer is yes, the third when it is no. The file is asked only when the answer counts.
template<class Constraint, class Question>
bool passes(Constraint constraint, Question question)
{
    // The switch below goes by number, so each of the four enums passed in has to keep 0 for
    // ignore, 1 for yes and 2 for no. Two of those positions are pinned here, in two of the enums.
    static_assert(int(Filter::FileMediaConstraint::files) == 1 && int(Filter::GpsValueConstraint::without) == 2);
    switch (int(constraint)) {
    case 1:
        return question();
    // For example `unedited` is 2: a file with edits answers true, which is turned to false, and
    // the file fails.
    case 2:
        return !question();
    default:
        return true;
    }
}

// One matching value is enough, and each value is tested by itself: the words "red car" are not
// found when one tag holds "red" and another "car".
bool tagValuesPass(const Filter::StringConstraint& constraint, const Filter::Candidate& candidate)
{
    // Must come before the loop: a file without any tag value falls through to false, yet `none`
    // has to pass it.
    if (constraint.kind() == Filter::StringConstraint::Case::none)
        return true;
    const QList<ostrak::TagName> names = candidate.tagNames();
    for (const ostrak::TagName& name : names) {
        // A listed tag may have no current value; it is skipped rather than tested as an empty
        // text.
        const std::optional<QString> value = candidate.currentValue(name);
        if (value && constraint.test(*value))
            return true;
    }
    return false;
}

} // namespace

// The raw text is kept beside what is made from it, because equality, the hash and the JSON form
// go by the text alone.
MetadataFileListFilter::StringConstraint::StringConstraint(Case kind, const QString& text)
    : case_(kind), text_(text)
{
    // Only the part that test() will use is filled. The Unicode option lets \w and \d in a pattern
    // match letters and digits beyond ASCII. A faulty pattern is accepted here and dealt with in
    // test().
    if (kind == Case::contains)
        words_ = wordsOf(text);
    else if (kind == Case::matches)
        expression_ = QRegularExpression(text, QRegularExpression::UseUnicodePropertiesOption);
}

MetadataFileListFilter::StringConstraint MetadataFileListFilter::StringConstraint::contains(const QString& words)
{
    return StringConstraint(Case::contains, words);
}

MetadataFileListFilter::StringConstraint MetadataFileListFilter::StringConstraint::matches(const QString& pattern)
{
    return StringConstraint(Case::matches, pattern);
}

bool MetadataFileListFilter::StringConstraint::test(const QString& candidate) const
{
    switch (case_) {
    case Case::none:
        return true;
    case Case::contains:
        return brisa::containsAllWords(words_, candidate);
    case Case::matches:
        // Validity is asked first, since Qt logs a warning whenever an invalid expression is
        // matched, and this runs for many texts.
        return expression_.isValid() && expression_.match(candidate).hasMatch();
    }
    return true;
}

// Uses the same two things as operator==, kind and text, so equal constraints hash alike. The
// words and the expression follow from the text and add nothing.
size_t qHash(const MetadataFileListFilter::StringConstraint& constraint, size_t seed) noexcept
{
    seed = qHashMulti(seed, int(constraint.kind()));
    if (constraint.kind() != MetadataFileListFilter::StringConstraint::Case::none)
        seed = qHash(constraint.text(), seed);
    return seed;
}

bool MetadataFileListFilter::matches(const MetadataFile& file) const
{
    // The temporary lives until the call has returned, so the references it holds stay good for
    // the whole test.
    return matches(EditorCandidate(file));
}

bool MetadataFileListFilter::matches(const Candidate& candidate) const
{
    // Asking the kind first spares the call of filename(), which would otherwise be made just to
    // be passed to a test() that ignores it.
    return (filenameConstraint.kind() == StringConstraint::Case::none || filenameConstraint.test(candidate.filename()))
           && passes(fileEditionConstraint, [&] { return candidate.hasEdits(); })
           && passes(fileMediaConstraint, [&] { return !candidate.isFolder(); })
           && tagValuesPass(tagValueConstraint, candidate)
           && passes(gpsEditionConstraint, [&] { return candidate.oneOrMoreExifLocationTagsAreEdited(); })
           && passes(gpsValueConstraint, [&] { return candidate.hasOneOrMoreExifLocationValues(); });
}

bool MetadataFileListFilter::isEmpty() const
{
    // Compares kinds as well as texts, so a filter that has `contains` with an empty text does not
    // count as empty.
    return *this == MetadataFileListFilter();
}

} // namespace corvelle

using corvelle::MetadataFileListFilter;

// Takes the entries as variadic arguments because braces do not shield commas from the
// preprocessor: each {value, name} pair arrives as two arguments and is put together again by
// __VA_ARGS__. The list is built at the first call and then shared.
#define CORVELLE_FILTER_ENUM_TABLE(Type, ...)                                                      \
    const QList<std::pair<MetadataFileListFilter::Type, QString>>&                                 \
    brisa::EnumStrings<MetadataFileListFilter::Type>::table()                                      \
    {                                                                                              \
        using E = MetadataFileListFilter::Type;                                                    \
        static const QList<std::pair<E, QString>> entries{__VA_ARGS__};                            \
        return entries;                                                                            \
    }

CORVELLE_FILTER_ENUM_TABLE(FileEditionConstraint, {E::ignore, QStringLiteral("ignore")},
                           {E::edited, QStringLiteral("edited")}, {E::unedited, QStringLiteral("unedited")})
CORVELLE_FILTER_ENUM_TABLE(FileMediaConstraint, {E::ignore, QStringLiteral("ignore")},
                           {E::files, QStringLiteral("files")}, {E::folders, QStringLiteral("folders")})
CORVELLE_FILTER_ENUM_TABLE(GpsEditionConstraint, {E::ignore, QStringLiteral("ignore")},
                           {E::edited, QStringLiteral("edited")}, {E::unedited, QStringLiteral("unedited")})
CORVELLE_FILTER_ENUM_TABLE(GpsValueConstraint, {E::ignore, QStringLiteral("ignore")},
                           {E::with, QStringLiteral("with")}, {E::without, QStringLiteral("without")})

#undef CORVELLE_FILTER_ENUM_TABLE

namespace {

// Encoding and decoding share these keys, so the two cannot drift apart. Changing one cuts off the
// filters already stored under the old key.
const QString filenameKey = QStringLiteral("filenameConstraint");
const QString fileEditionKey = QStringLiteral("fileEditionConstraint");
const QString fileMediaKey = QStringLiteral("fileMediaConstraint");
const QString tagValueKey = QStringLiteral("tagValueConstraint");
const QString gpsEditionKey = QStringLiteral("gpsEditionConstraint");
const QString gpsValueKey = QStringLiteral("gpsValueConstraint");

} // namespace

QJsonValue brisa::JsonCoding<MetadataFileListFilter::StringConstraint>::encode(
    const MetadataFileListFilter::StringConstraint& value)
{
    using Case = MetadataFileListFilter::StringConstraint::Case;
    switch (value.kind()) {
    case Case::none:
        break;
    case Case::contains:
        return KeyedJson::encodeCase(QStringLiteral("contains"), value.text());
    case Case::matches:
        return KeyedJson::encodeCase(QStringLiteral("matches"), value.text());
    }
    // Reached by `none` through its break; it is written as a case without a text.
    return KeyedJson::encodeCase(QStringLiteral("none"));
}

MetadataFileListFilter::StringConstraint brisa::JsonCoding<MetadataFileListFilter::StringConstraint>::decode(
    const QJsonValue& json, const QStringList& codingPath)
{
    using Constraint = MetadataFileListFilter::StringConstraint;
    const KeyedJson::Case found = KeyedJson::decodeCase(
        json, codingPath, {QStringLiteral("none"), QStringLiteral("contains"), QStringLiteral("matches")});
    // The payload is read only for the two cases that carry one; any other name that gets this far
    // gives `none`.
    if (found.name == QLatin1String("contains"))
        return Constraint::contains(found.payload<QString>());
    if (found.name == QLatin1String("matches"))
        return Constraint::matches(found.payload<QString>());
    return Constraint::none();
}

QJsonValue brisa::JsonCoding<MetadataFileListFilter>::encode(const MetadataFileListFilter& value)
{
    // Every field is written, also those left at their neutral value.
    QJsonObject object;
    KeyedJson::encode(object, filenameKey, value.filenameConstraint);
    KeyedJson::encode(object, fileEditionKey, value.fileEditionConstraint);
    KeyedJson::encode(object, fileMediaKey, value.fileMediaConstraint);
    KeyedJson::encode(object, tagValueKey, value.tagValueConstraint);
    KeyedJson::encode(object, gpsEditionKey, value.gpsEditionConstraint);
    KeyedJson::encode(object, gpsValueKey, value.gpsValueConstraint);
    return object;
}

MetadataFileListFilter brisa::JsonCoding<MetadataFileListFilter>::decode(const QJsonValue& json,
                                                                         const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    // Begins neutral and has each field replaced in turn; the coding path goes along with the
    // object that reads them.
    MetadataFileListFilter filter;
    filter.filenameConstraint = object.decode<MetadataFileListFilter::StringConstraint>(filenameKey);
    filter.fileEditionConstraint = object.decode<MetadataFileListFilter::FileEditionConstraint>(fileEditionKey);
    filter.fileMediaConstraint = object.decode<MetadataFileListFilter::FileMediaConstraint>(fileMediaKey);
    filter.tagValueConstraint = object.decode<MetadataFileListFilter::StringConstraint>(tagValueKey);
    filter.gpsEditionConstraint = object.decode<MetadataFileListFilter::GpsEditionConstraint>(gpsEditionKey);
    filter.gpsValueConstraint = object.decode<MetadataFileListFilter::GpsValueConstraint>(gpsValueKey);
    return filter;
}
