#pragma once
// The overview report: topics of the open overview folder composed into pages, previewed at
// four zoom levels, printed, saved in the folder as Report.sov and loaded again. One class
// over two files: the form, and the behaviour.
#include "overview/composition.h"
#include "overview/overviewlayout.h"
#include "platform/array.h"
#include "platform/window.h"
#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>

class BevelRect;
class PreviewCanvas;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace printing {
class PreviewPane;
class ZoomArrows;
}

class frmOReport : public QWidget, public platform::SingleWindow<frmOReport, true> {
    Q_OBJECT
public:
    ~frmOReport() override;

    QPushButton* cmdLogo = nullptr;
    QCheckBox* chkLogo = nullptr;
    QListWidget* lstTopics = nullptr;
    QCheckBox* chkBlanks = nullptr;
    QPushButton* cmdPrinter = nullptr;
    QPushButton* cmdClear = nullptr;
    platform::Array<QPushButton*> cmdPrint = platform::Array<QPushButton*>(4);
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkHeader = nullptr;
    platform::Array<QPushButton*> cmdR = platform::Array<QPushButton*>(1);
    QLabel* lblTopicName = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblTitle = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    BevelRect* RectPagelbl = nullptr;
    QLabel* lblpageno = nullptr;
    platform::Array<QPushButton*> cmdbutton = platform::Array<QPushButton*>(1);
    PreviewCanvas* Canvas1 = nullptr;
    QScrollBar* vScroll = nullptr;
    QScrollBar* hScroll = nullptr;
    QFrame* Placard1 = nullptr;
    QLineEdit* txtscale = nullptr;
    QLabel* StaticText1 = nullptr;
    printing::ZoomArrows* UpDownArrows1 = nullptr;

    // The composition (rpt, rptline, rptmax) and the window's working properties.
    overview::Composition report;
    qint32 which = 0;
    QString ofile;
    QString edtext;
    qint32 page = 0;
    qint32 pages = 0;
    bool firsttime = false;
    overview::PrintFormat format; // fnt, sze, mar
    QList<QImage> buffer;
    double scale = 0;
    int PRX = 0;
    int PRY = 0;

    void cmdLogo_Action();
    void chkLogo_Action();
    void lstTopics_Change();
    void chkBlanks_Action();
    void cmdPrinter_Action();
    void cmdClear_Action();
    void cmdbutton_Action(int index);
    void cmdPrint_Action();
    void cmdExit_Action();
    void chkHeader_Action();
    void cmdR_Action(int index);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    bool Event_KeyDown(const QString& key);
    void Event_Open();

    void RPT_Check();
    void PgNo();
    void Get_Settings();
    void SetPreviewSize();
    // Lays the report out: mode 0 into the preview pictures, 1 onto the printer.
    void MakeOview(int mode);

    // Preview pictures hold this many pixels per page point.
    static constexpr double PictureResolution = 2.0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmOReport, true>;
    frmOReport();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // MakeOview for the preview, then PgNo.
    void Rebuild();
    overview::LayoutInput Input();
    // The layout's missing files are told once, when they go missing.
    void Tell(const overview::Problems& problems);
    void FillTopics();
    void ShowCatch(const QString& label, const std::exception& e);

    std::unique_ptr<printing::PreviewPane> pane;
    overview::Problems told;
};
