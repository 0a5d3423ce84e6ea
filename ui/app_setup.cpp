/*
 * Fills QFont's application-wide substitution table, which Qt turns to when a requested family is
 * not installed, so a system that has the named faces keeps using them.
 */
#include "ui/app_setup.h"

#include <QFont>
#include <QString>

namespace bandomat {

void registerFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"),
                              QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace bandomat
