#include "app/NameTaken.h"

#include "app/SaveQuestions.h"
#include "platform/FileSystem.h"

Replacing ReplacingAsChosen(const QString& path)
{
    return FinnsPaDisk(path) ? Replacing::Confirmed : Replacing::NotAsked;
}

WriteOutcome WriteFileOutcome(
    const QString& path, const QByteArray& data, Flush flush, Replacing replacing, WriteFailure* failure)
{
    WriteFailure why;
    if (WriteFileSafely(path, data, &why, flush, replacing))
        return WriteOutcome::Written;
    if (failure)
        *failure = why;
    return why.reason == WriteError::NameTaken ? WriteOutcome::NameTaken : WriteOutcome::Failed;
}

WriteOutcome WriteAskingIfTaken(
    const QString& path, Replacing replacing, const std::function<WriteOutcome(Replacing)>& write)
{
    const WriteOutcome outcome = write(replacing);
    if (outcome != WriteOutcome::NameTaken || !AgreesToReplace(path))
        return outcome;
    return write(Replacing::Confirmed);
}
