#include "exchange/Utskriftslage.h"

#include "model/Dokument.h"

namespace
{
const QString kOverlay = QStringLiteral("visaUtskriftsYta");
}

Utskriftslage::Utskriftslage(Dokument& dok, bool utanMarkering)
    : m_dok(dok)
    , m_overlay(dok.DokumentParametrar.value(kOverlay).toBoolean())
{
    m_dok.DokumentParametrar.setValue(kOverlay, false);
    if (utanMarkering && m_dok.valtElement) {
        m_markerat = m_dok.valtElement;
        m_markering = std::exchange(m_markerat->markeratElement, false);
    }
}

Utskriftslage::~Utskriftslage()
{
    // The switch comes back as the Boolean it was, the mark as the element had it.
    m_dok.DokumentParametrar.setValue(kOverlay, m_overlay);
    if (m_markerat)
        m_markerat->markeratElement = m_markering;
}
