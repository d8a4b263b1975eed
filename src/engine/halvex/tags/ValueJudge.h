#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/ValueTrial.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <optional>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

// ExifTool's verdict on a value before it is staged: the value is written as a save of that kind
// of file would write it (the same arguments and options) into a small file of the kind held in
// memory (ostrak::ValueTrial), and read back at once. It is refused when ExifTool refuses it or
// warns about the tag, when a block that always takes what is written holds nothing afterwards,
// or when the text read back is not the one staged: what the window shows is what the file gets.
//
// One trial per sample, tag, values and options: verdicts are kept, and asks of the same value
// meanwhile wait for the one trial under way. Values that ExifTool's own tables take as they are
// need no trial: a plain text into a text tag of XMP or into a plain text tag of a movie's
// atoms, a whole number within its format's range into a tag of EXIF, XMP or a movie's atoms.
// Nor does a calendar date in the form ExifTool writes once ExifTool has kept one date of the
// same form, tag, sample and options exactly as it was staged (prepare() tries that one first);
// a date of a movie's header, track or keys, which ExifTool tells on the computer's clock, once
// one of the same form, years and clock was kept as the same instant.
// A kind without a sample of its own is judged with the sample that holds the same blocks
// (ValueTrial::sampleTypeFor), or with the sample of the tag's block; where there is none, a text
// of other than printable characters is refused as not judged rather than passed to the save
// unjudged. Many values are best judged at once (prepare()): one request to the tag reader per
// sample, the values of one file in one write. Safe to use from any thread.
class ValueJudge {
public:
    // `pool` null: ExifToolPool::shared().
    explicit ValueJudge(ostrak::ExifToolPool* pool = nullptr);

    // The judge of the staging roads.
    static ValueJudge& shared();

    // The options a save writes with (the IPTC character set ...); verdicts under others are
    // dropped.
    void setOptions(const SaveArguments::Options& options);
    SaveArguments::Options options() const;

    // Whether files of the type can be judged (a sample of the kind exists).
    static bool judges(const MediaType& type);

    // Why `values` (an edit's items) cannot be staged into the tag of a file of the type; none
    // when ExifTool writes them as staged, or when they cannot be tried (no tag reader).
    std::optional<ValueProblem> judge(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values);

    // One value to judge. Asks of one group (the edits of one file, 0 or more) are tried together
    // in one write, as the save writes them: a value whose tag reads back as staged and about
    // which ExifTool says nothing needs no trial of its own; the others are tried alone.
    struct Ask {
        MediaType type;
        ostrak::TagName tagName;
        QStringList values;
        int group = -1;
    };
    // Judges the values all at once, so that judge() answers each of them without a trial of
    // its own: the values that need a trial are tried in one request per sample (split over a
    // few requests that run side by side when there are many). Returns when every verdict is in.
    void prepare(const QList<Ask>& asks);

    // Trials run so far (writes tried: the values of a group tried together count once).
    int trialCount() const { return trialCount_.load(); }
    // Requests of trials made so far (many trials a request when judged at once).
    int requestCount() const { return requestCount_.load(); }
    // Forgets every verdict.
    void clear();

private:
    using Verdict = std::optional<ValueProblem>;
    struct Plan;

    // How a value is judged: at once, or by a trial of these arguments in that sample.
    Plan plan(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values,
              const SaveArguments::Options& options) const;
    // The verdict of a trial's outcome.
    static Verdict verdictOf(const Plan& plan, const ostrak::ValueTrial::Outcome& outcome);
    // Why the tags read back after a trial do not hold the value as staged; none when they do.
    static Verdict readBackProblem(const Plan& plan, const ostrak::TagRecordSet& readBack, const ostrak::TagItem& item,
                                   const QString& value);
    using Trial = std::pair<Plan, std::promise<Verdict>>;
    // Values of one group tried in one write; a trial alone otherwise.
    struct Unit {
        QList<Trial*> trials;
        QStringList arguments;
    };
    // The writes of the trials: those of one group together, unless they write the same tags.
    static QList<Unit> unitsOf(const QList<Trial*>& trials);
    // Runs the trials of one sample, in requests of at most `batchSize`, and gives each its verdict.
    void runTrials(const QString& sampleType, const QList<Trial*>& trials);
    // Runs the trials of each sample, the requests of all of them side by side.
    void runSideBySide(const QHash<QString, QList<Trial*>>& bySample);
    // Whether ExifTool wrote the value with no word about it and read every tag written back
    // exactly as staged.
    static bool keptAsStaged(const Plan& plan, const ostrak::ValueTrial::Outcome& outcome);
    // Keeps what a trial of a date showed of its form.
    void learn(const QString& shape, bool kept);

    ostrak::ExifToolPool* pool_;
    mutable QMutex mutex_;
    SaveArguments::Options options_;
    QHash<QString, std::shared_future<Verdict>> verdicts_;
    // Forms of dates by their shape (Plan::shape): true when ExifTool keeps such a date as it
    // is, false once one of them was not.
    QHash<QString, bool> shapes_;
    std::atomic<int> trialCount_{0};
    std::atomic<int> requestCount_{0};
};

} // namespace halvex
