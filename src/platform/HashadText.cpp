/*
 * Hash and separator are computed from m_text, since the parameter has been moved from by then.
 */
#include "platform/HashadText.h"

#include "platform/Strings.h"

HashadText::HashadText(QString text)
    : m_text(std::move(text))
    , m_hash(qHash(m_text))
    , m_forstaSeparator(IndexOfChr29(m_text))
{
}
