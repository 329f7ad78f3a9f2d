// The controls whose design's size is tight, under a style whose controls are larger than
// Fusion's: Adwaita (Debian's adwaita-qt6) and a style of wider margins made here. Each keeps
// its text whole and stands clear of its neighbours; under Fusion each keeps the design's place.
#include "customwindow_fixture.h"
#include "print_window_fixture.h"
#include "printing/frmcustom.h"
#include "printing/frmreportprint.h"
#include "support/darkcheck.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace {

// Fusion with the frames and margins of a style of larger controls.
class Roomy : public QProxyStyle {
public:
    Roomy() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_DefaultFrameWidth:
        case PM_ButtonMargin:
            return base + 4;
        case PM_ComboBoxFrameWidth:
            return base + 12;
        default:
            return base;
        }
    }
};

// The style named, or Roomy, for the lifetime of this.
class AppStyle {
public:
    explicit AppStyle(const QString& name)
        : applied(name == QLatin1String("Roomy") ? static_cast<QStyle*>(new Roomy) : QStyleFactory::create(name))
    {
    }

private:
    qortest::DesktopStyle applied;
};

QRect TextRoom(const QComboBox* popup)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.currentText = popup->currentText();
    return popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
}

// Neither box comes into the other.
bool Apart(const QWidget* a, const QWidget* b) { return !a->geometry().intersects(b->geometry()); }

const char* const kStyles[] = {"Adwaita", "Roomy", "Fusion"};

class TightCustom : public CustomWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TightCustom, TheSchoolYearShowsWhole)
{
    const QString style = QString::fromLatin1(GetParam());
    AppStyle applied(style);
    open([&](frmCustom& w) {
        const QComboBox* year = w.cboYear;
        EXPECT_GE(year->width(), year->sizeHint().width()) << year->currentText().toStdString();
        EXPECT_GE(TextRoom(year).height(), qortest::InkHeight(year, year->currentText()));
        // The row moved left only: the subjects' frame stays to the right of it.
        EXPECT_LT(year->geometry().right(), w.fraIntermediate->x());
        EXPECT_TRUE(Apart(year, w.lblCustom(5)));
        EXPECT_TRUE(Apart(w.lblCustom(5), w.cboTerm));
        EXPECT_TRUE(Apart(w.cboTerm, w.lblCustom(4)));
        EXPECT_GE(w.lblCustom(4)->x(), 0);
        if (style == QLatin1String("Fusion")) {
            EXPECT_EQ(year->x(), 262);
            EXPECT_EQ(year->size(), QSize(90, 24));
            EXPECT_EQ(w.lblCustom(4)->x(), 74);
        } else {
            EXPECT_GT(year->width(), 90);
        }
        w.cmdCancel->click();
    });
}

// The Westhaven note under the subjects shows every line whole in its label.
TEST_P(TightCustom, TheWesthavenNoteShowsWhole)
{
    AppStyle applied(QString::fromLatin1(GetParam()));
    qormod::District = QStringLiteral("westhaven");
    open([&](frmCustom& w) {
        const QLabel* note = w.lblGrade4French;
        EXPECT_EQ(note->text(),
                  QStringLiteral("Note: The report printout grades grid for non-French Immersion Grade 4 students will "
                                 "automatically NOT display the Core French subject line."));
        const QRect room = note->contentsRect();
        const QRect needed = note->fontMetrics().boundingRect(room, int(note->alignment()) | Qt::TextWordWrap, note->text());
        EXPECT_LE(needed.height(), room.height()) << note->font().pixelSize() << " px";
        EXPECT_LE(needed.width(), room.width());
        // It keeps clear of the subjects above it and the buttons below it.
        EXPECT_TRUE(Apart(note, w.fraIntermediate));
        EXPECT_TRUE(Apart(note, w.cmdSave));
        w.cmdCancel->click();
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, TightCustom, ::testing::ValuesIn(kStyles));

// The term's popup holds each of its rows whole, in every style the machine has.
class TermPopup : public CustomWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TermPopup, EveryTermShowsWhole)
{
    const QString style = QString::fromLatin1(GetParam());
    AppStyle applied(style);
    open([&](frmCustom& w) {
        QComboBox* term = w.cboTerm;
        EXPECT_GE(term->width(), term->sizeHint().width());
        const int chosen = term->currentIndex();
        for (int row = 0; row < term->count(); ++row) {
            term->setCurrentIndex(row);
            const QString text = term->currentText();
            EXPECT_GE(TextRoom(term).width(), term->fontMetrics().horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(TextRoom(term).height(), qortest::InkHeight(term, text)) << text.toStdString();
        }
        term->setCurrentIndex(chosen);
        // Its row keeps clear of its neighbours, its label before it.
        EXPECT_TRUE(Apart(w.lblCustom(4), term));
        EXPECT_TRUE(Apart(term, w.lblCustom(5)));
        EXPECT_LT(w.lblCustom(4)->x(), term->x());
        EXPECT_GE(w.lblCustom(4)->x(), 0);
        if (style == QLatin1String("Fusion")) {
            EXPECT_EQ(term->x(), 123);
            EXPECT_EQ(term->size(), QSize(44, 24));
        }
        w.cmdCancel->click();
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, TermPopup, ::testing::Values("Adwaita", "Adwaita-HighContrast", "Roomy", "Fusion", "Windows"));

class TightPrint : public PrintWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TightPrint, EditGraphicSettingsShowsWhole)
{
    const QString style = QString::fromLatin1(GetParam());
    AppStyle applied(style);
    openForStudent(Amy);
    const QPushButton* logo = w->cmdLogo;
    EXPECT_GE(qortest::CaptionRoom(logo).height(), qortest::InkHeight(logo, logo->text()));
    EXPECT_GE(logo->width(), logo->sizeHint().width());
    // Its frame holds it, and nothing below the frame moved.
    EXPECT_TRUE(w->fraGraphic->contentsRect().contains(logo->geometry()));
    EXPECT_LT(w->fraGraphic->geometry().bottom(), w->chkRemBlanks->y());
    EXPECT_EQ(w->chkRemBlanks->pos(), QPoint(22, 350));
    if (style == QLatin1String("Fusion"))
        EXPECT_EQ(logo->size(), QSize(125, 18));
    else
        EXPECT_GT(logo->height(), 18);
}

INSTANTIATE_TEST_SUITE_P(Styles, TightPrint, ::testing::ValuesIn(kStyles));

} // namespace
