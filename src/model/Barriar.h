#pragma once
// A barrier: a narrow upright bar under its event with a text label. `typ` is the
// barrier type: 0 functional, 1 broken, 2 lacking/potential.
#include "model/QORSObjekt.h"

class Barriar : public QORSObjekt
{
public:
    // The outline size of a new barrier.
    static constexpr qint64 kStandardLineSize = 2;

    Barriar(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner);
    // A new barrier of `owner`, 12 x 40, broken. The caller sets Handelse::Barriaren.
    static std::shared_ptr<Barriar> Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner = nullptr);

    ElementKind kind() const override { return ElementKind::Barriar; }

    std::shared_ptr<Barriar> Clone() const;
};

namespace Globala
{
// The display text of a barrier type; any code but 0 to 2 gives "Error: Barrier Type".
QString barriarTyp2String(qint64 typ);
// The type code of a typed text, compared lower-cased and untrimmed; unknown texts give 1.
qint64 barriarString2Typ(const QString& text);
} // namespace Globala
