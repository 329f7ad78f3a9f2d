/*
 * Works out the export button from the module's settings for the open class: fenmark gets its
 * caption by report type and term, westhaven keeps the button as it stands, and other districts
 * keep the caption.
 */
#include "classfolder/psrbutton.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

PSRExportButton PSRExportButtonFor(const PSRExportButton& current)
{
    auto is = [](const QString& value, const char* key) { return SameText(value, QLatin1String(key)); };
    const QString& type = qormod::CustomDefault;
    const QString& sub = qormod::CustomAltSubHeading;
    const QString& t = qormod::CustomTerm;
    if (is(qormod::District, "fenmark") && !is(type, "CustomFenmarkNonEnrolling")) {
        const bool enrolling = is(type, "CustomFenmarkEnrolling");
        if (t == QLatin1String("3")) {
            const bool grades = is(type, "Intermediate") || (enrolling && is(sub, "Intermediate Resource Room"));
            return {grades ? QStringLiteral("Export Term 3/PSR Grades")
                           : QStringLiteral("Export Term 3 Performance Comments/PSR"),
                    true};
        }
        // An enrolling class counts by its sub-heading, so Primary Resource Room in term 2 gives
        // "Export Term 2 Performance Comments".
        const bool performance = is(type, "Primary") || (enrolling && is(sub, "Primary Resource Room"));
        return {QStringLiteral("Export Term ") + t +
                    (performance ? QStringLiteral(" Performance Comments") : QStringLiteral(" Grades")),
                true};
    }
    if (is(qormod::District, "westhaven"))
        return current;
    // Non-enrolling fenmark classes also arrive here and are disabled.
    return {current.caption, t == QLatin1String("3") && !is(qormod::District, "alderbrook") &&
                                 !is(type, "CustomFenmarkNonEnrolling")};
}
