#pragma once
// The cleaning retry's text of a file that libxml2 refuses: without the
// characters that XML forbids, raw or as references, and with an "&" that begins
// no reference as text (earlier builds wrote colours as "&h00FFEEDD" raw).
//
// The five predefined entities ("&amp;" "&lt;" "&gt;" "&quot;" "&apos;") are
// written as character references, which mean the same: libxml2's recovering
// reading drops every reference to an entity once it has met an error, but keeps
// character references, so that what follows a damage keeps its escaped
// characters. Comments, CDATA sections and processing instructions hold no
// references and keep their "&"; the DOCTYPE keeps its own, as entity values read
// them otherwise.
//
// Bytes are cleaned only in an encoding where each of these characters is one
// byte and no byte of another character looks like one: a text that begins as
// UTF-16, UTF-32 or EBCDIC does (a mark, a zero byte among its first four, or
// EBCDIC's signature), or that declares a stateful encoding (ISO-2022, UTF-7), is
// left as it is.
#include <QByteArray>
#include <QByteArrayView>

QByteArray Tvattad(QByteArrayView bytes);
