#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/ostrak/TagName.h"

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
// One trial per file type, tag, values and options: verdicts are kept, and asks of the same
// value meanwhile wait for the one trial under way. Kinds without a sample are not judged
// here (the type's rules in ValueProblem stand alone), nor is a plain text into a text tag of a
// block that keeps such texts exactly (XMP). Safe to use from any thread.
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
    // when ExifTool writes them as staged, or when they cannot be tried.
    std::optional<ValueProblem> judge(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values);

    // Trials run so far.
    int trialCount() const { return trialCount_.load(); }
    // Forgets every verdict.
    void clear();

private:
    using Verdict = std::optional<ValueProblem>;

    Verdict runTrial(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values,
                     const SaveArguments::Options& options);

    ostrak::ExifToolPool* pool_;
    mutable QMutex mutex_;
    SaveArguments::Options options_;
    QHash<QString, std::shared_future<Verdict>> verdicts_;
    std::atomic<int> trialCount_{0};
};

} // namespace halvex
