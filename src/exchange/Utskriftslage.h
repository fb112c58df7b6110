#pragma once
// What printing and the export in parts switch off while they draw, put back
// when the guard goes, on every path out: the page-boundary overlay
// (`visaUtskriftsYta`) and, for printing, the selected element's selection mark.
#include <memory>

class Dokument;
class QORSObjekt;

class Utskriftslage
{
public:
    Utskriftslage(Dokument& dok, bool utanMarkering);
    ~Utskriftslage();
    Utskriftslage(const Utskriftslage&) = delete;
    Utskriftslage& operator=(const Utskriftslage&) = delete;

private:
    Dokument& m_dok;
    bool m_overlay;
    std::shared_ptr<QORSObjekt> m_markerat;
    bool m_markering = false;
};
