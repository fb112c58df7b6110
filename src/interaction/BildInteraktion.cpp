#include "interaction/BildInteraktion.h"

bool BildInteraktion(HandelseFonster&, QEvent&)
{
    return false;
}

std::shared_ptr<QORSObjekt> InObjekt(HandelseFonster&, qint64, qint64)
{
    return nullptr;
}
