#pragma once
// A read in a test as a command does it: the reader returns, then its messages
// are shown through the interaction seam, in order.
#include "fileformat/DokFromXML.h"
#include "platform/UserInteraction.h"

#include <optional>

inline LasResultat Shown(const ReadReport& lasning)
{
    ShowMessages(lasning.messages);
    return lasning.outcome;
}

inline std::optional<LasResultat> Shown(const std::optional<ReadReport>& lasning)
{
    if (!lasning)
        return std::nullopt;
    return Shown(*lasning);
}
