#pragma once
// What the first bytes of a file show: whether it can be an XML document at all
// (a byte-order mark, then white space and "<" in UTF-8, UTF-16 or UTF-32, or a
// declaration in EBCDIC), so that a large file of another kind is refused before
// it is read whole.
#include "platform/FileReading.h"

#include <QByteArrayView>

StartVerdict BorjarSomXml(QByteArrayView forstaByte);
