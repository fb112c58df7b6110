#pragma once
// Character references to characters that XML 1.0 does not allow ("&#0;", a
// surrogate such as "&#xD800;", "&#xFFFE;", a code above U+10FFFF). The parser
// would read "&#0;" as the end of the text, dropping the rest of it, and pass the
// others into the analysis, where no strict parser reads them back.
#include <QByteArray>

// The XML text without such references; the text itself when it has none (no
// copy). References inside comments, CDATA sections and processing instructions
// are not references and stay. `borttagna` tells whether any went.
QByteArray UtanForbjudnaReferenser(const QByteArray& text, bool* borttagna);
