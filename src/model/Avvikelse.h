#pragma once
// A deviation: how the real outcome of an event differed from the expected one,
// drawn as two boxes. The first box (real outcome) uses the base fields; the
// second box (expected outcome) has a complete set of its own. Identity, field
// flags and sizing settings are shared by both boxes.
//
// Field flags: 0 the id (both boxes); 1 namn2, 2 beskrivning2, 3 forvantatUtfall
// (second box); 4 namn, 5 beskrivning, 6 verkligtUtfall (first box).
#include "model/QORSObjekt.h"

class Avvikelse : public QORSObjekt
{
public:
    Avvikelse(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner);
    // A new deviation of `owner`; its titles are the UI's "Real outcome" and
    // "Expected outcome" whatever `name` says. The caller sets Handelse::Avvikelsen.
    static std::shared_ptr<Avvikelse> Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner = nullptr);

    ElementKind kind() const override { return ElementKind::Avvikelse; }

    // --- fields, in declaration order ---
    QString forvantatUtfall; // expected outcome, second box
    QString verkligtUtfall; // real outcome, first box
    qint64 h2 = 30;
    qint64 w2 = 100;
    qint64 Xpos2 = -1;
    qint64 Ypos2 = -1;
    bool andraRutanMarkerad = false; // the second box was the one hit last
    Colour backColor2 = Colour(0xFFFFFF);
    QString beskrivning2;
    qint64 fontSize2 = 10;
    Colour frameColor2 = Colour(0x000000);
    qint64 lineSize2 = 1;
    QString namn2;
    QString rutFont2 = QStringLiteral("Calibri");
    Colour textColor2 = Colour(0x01000000);
    // Stored in documents; nothing acts on it.
    bool xjusteraStorlek2 = false;

    // The first box: id and title line, real outcome (also when empty), description.
    QStringList RutTextensDelar() const override;
    // The second box: id and title line, expected outcome (also when empty), description.
    HashadText GetRutText2() const;
    // Resets the look of both boxes, then sizes both.
    void SetDefault() override;
    std::shared_ptr<Avvikelse> Clone() const;

private:
    mutable SammanfogadText m_rutText2;
};
