#pragma once
#include "platform/window.h"
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// Asks how new student files are to be made: by hand (0), from the schoolwide data file (1),
// from a class list file (2), or not at all (3, also Escape). qormod::Tem tells the wording:
// true for new students from the open report template, false for plain new students. The
// answer is left in qormod::anon; nothing else is touched. One instance, gone once it closes.
class frmTEM1 : public QDialog, public platform::SingleWindow<frmTEM1, true> {
    Q_OBJECT
public:
    std::array<QPushButton*, 4> cmdW{};
    QLabel* Label1 = nullptr;
    QLabel* lblI = nullptr;

    void cmdW_Action(int index);
    void Event_Open();
    // Escape answers 3; no key is reported as handled.
    bool Event_KeyDown(const QString& key);

private:
    friend class platform::SingleWindow<frmTEM1, true>;
    frmTEM1();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

// Both openers' way through the dialog: asks for the source and, unless the teacher left
// without one, sets qormod::anons to mode followed by "-Manual", "-Schoolwide" or
// "-Classlist" (the class list picked in the import window, its path in qormod::Anons2).
// qormod::anon keeps the answer (5 for a class list). False when nothing is to be made.
bool AskNewStudentSource(const QString& mode);
