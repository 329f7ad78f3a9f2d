#pragma once
#include "classfolder/frmrevwarning.h"

class QLabel;

// The unsupported-topic warning: shows the text of report slot qormod::anon whose topic the
// comment base no longer has.
class frmRevWarning2 : public LoadWarning, public platform::SingleWindow<frmRevWarning2, true> {
public:
    QLabel* lbl2 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblWarn = nullptr;

    void Event_Open();

protected:
    void Forget() override { forget(this); }

private:
    friend class platform::SingleWindow<frmRevWarning2, true>;
    frmRevWarning2();
};

// Shows the warning for slot and gives whether the teacher chose Continue.
bool ShowUnsupportedTopicWarning(int slot);
