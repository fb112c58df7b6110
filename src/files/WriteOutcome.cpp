/*
 * Runs a safe write and reduces its detailed failure to one of three outcomes.
 */
#include "files/WriteOutcome.h"

WriteOutcome OutcomeOf(const WriteFailure& failure)
{
    if (!failure.failed())
        return WriteOutcome::Written;
    return failure.reason == WriteError::NameTaken ? WriteOutcome::NameTaken : WriteOutcome::Failed;
}

WriteOutcome WriteFileOutcome(const QString& path, const QByteArray& data, Flush flush, const Replacing& replacing,
    WriteFailure* failure, FileIdentity* written, std::shared_ptr<const Descriptor>* held,
    const RefuseDestination& refuse)
{
    // Kept locally, since failure may be null while the outcome still needs the reason; on success
    // *failure stays untouched.
    WriteFailure why;
    if (!WriteFileSafely(path, data, &why, flush, replacing, written, held, refuse) && failure)
        *failure = why;
    return OutcomeOf(why);
}
