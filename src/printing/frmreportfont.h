#pragma once
#include "platform/window.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The report font picker: one of the installed fonts and one of eight sizes, with a sample.
// Done makes them the report's font (and, ticked, the class's default); Escape cancels.
class frmReportFont : public QDialog, public platform::SingleWindow<frmReportFont, true> {
public:
    QLabel* StaticText1 = nullptr;
    QLabel* lblDisplayFont = nullptr;
    QLabel* lblfont = nullptr;
    QLabel* lblsize = nullptr;
    QComboBox* Choosefont = nullptr;
    QComboBox* choosesize = nullptr;
    QCheckBox* chkDefault = nullptr;
    QPushButton* cmddone = nullptr;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Choosefont_Change();
    void cmddone_Action();

    // Shows the picker; true when the teacher chose with Done.
    static bool Choose();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmReportFont, true>;
    frmReportFont();
    void Finish(bool chosen);
    bool chosen = false;
};
