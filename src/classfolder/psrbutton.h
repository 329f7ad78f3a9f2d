#pragma once
// The caption and enabled state of the class folder window's PSR export button, from the
// open class's district, report type, sub-heading and term.
#include <QString>

struct PSRExportButton {
    QString caption;
    bool enabled = false;
};

// The button as it should be, given how it stands now.
PSRExportButton PSRExportButtonFor(const PSRExportButton& current);
