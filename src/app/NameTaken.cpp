#include "app/NameTaken.h"

#include "app/SaveQuestions.h"

WriteOutcome OutcomeOf(const WriteFailure& failure)
{
    if (!failure.failed())
        return WriteOutcome::Written;
    return failure.reason == WriteError::NameTaken ? WriteOutcome::NameTaken : WriteOutcome::Failed;
}

WriteOutcome WriteFileOutcome(const QString& path, const QByteArray& data, Flush flush, const Replacing& replacing,
    WriteFailure* failure, FileIdentity* written)
{
    WriteFailure why;
    if (!WriteFileSafely(path, data, &why, flush, replacing, written) && failure)
        *failure = why;
    return OutcomeOf(why);
}

WriteOutcome WriteAskingIfTaken(
    const QString& path, const Replacing& replacing, const std::function<WriteOutcome(const Replacing&)>& write)
{
    WriteOutcome outcome = write(replacing);
    // OK replaces the file the question was about, and only that one: a file put
    // at the name while the question is up is asked about in turn.
    for (;;) {
        if (outcome != WriteOutcome::NameTaken)
            return outcome;
        const Replacing asked = FileSeenAt(path);
        if (!AgreesToReplace(path))
            return outcome;
        outcome = write(asked);
    }
}
