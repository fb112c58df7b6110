#pragma once
// The cleaning retry's text of a file that libxml2 refuses: without the
// characters that XML forbids, raw or as references, and with an "&" that begins
// no reference as text (earlier builds wrote colours as "&h00FFEEDD" raw). Bytes
// are cleaned only in an encoding where each of these characters is one byte: a
// text that begins as UTF-16 or UTF-32 does (a mark, or a zero byte among its
// first four) is left as it is.
#include <QByteArray>
#include <QByteArrayView>

QByteArray Tvattad(QByteArrayView bytes);
