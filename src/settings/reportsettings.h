#pragma once

// ReportSettings.ini: per-student report settings of the open class, one section per
// student ID, mirrored by qormod::ReportSettings.
#include "settings/repsettings.h"
#include <QByteArray>
#include <QString>

namespace qormod {

// Appends a default entry for id after all entries (found by ID, never by position).
void AppendReportEntry(RepSettings& rs, const QString& id);
// The file's bytes: one section per entry, CR LF line ends, Windows ANSI.
QByteArray ComposeReportSettings(const RepSettings& rs);

// Reads the file of the open class into a new ReportSettings, adds an entry for every
// student of the class list that has none, and writes the file back.
void ReportIniGetItems();
// Writes ReportSettings to the file of the open class (nothing when the class has no students).
void ReportIniSaveItems();

} // namespace qormod
