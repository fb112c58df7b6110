#include "editing/NameTaken.h"

#include "editing/SaveQuestions.h"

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
