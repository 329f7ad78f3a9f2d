// The permanent student record windows from the keyboard alone and with a screen reader.
#include "prcard_fixture.h"
#include "psr/frmcopyterm1psr.h"
#include "psr/frmprcard.h"
#include "psr/frmpsrdisplay.h"
#include "platform/ui.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"

namespace {

// Westhaven's grade and year alone, or Fenmark's tab panel of performance choices in a term.
struct ChooserCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    const char* district;
    const char* term;
};
// GoogleTest finds this by the type of its argument and prints the case by name instead of by its
// raw bytes.
void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

// Takes the student and the set-up from PRCardTest and adds the parameter, so one test body runs
// for each case.
class PSRChooserKeys : public PRCardTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(PSRChooserKeys, EveryControlIsReachedAndNamed)
{
    const ChooserCase c = GetParam();
    // fenmark() also makes the class a primary one, which the two lines below would not do.
    // Westhaven keeps what SetUp() left.
    if (QLatin1String(c.district) == QLatin1String("fenmark"))
        fenmark(QString::fromLatin1(c.term));
    qormod::District = QString::fromLatin1(c.district);
    qormod::CustomTerm = QString::fromLatin1(c.term);
    show([](frmPRCard& d) {
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        d.reject();
    });
}

INSTANTIATE_TEST_SUITE_P(Districts, PSRChooserKeys,
                         ::testing::Values(ChooserCase{"Westhaven", "westhaven", "3"},
                                           ChooserCase{"FenmarkTerm1", "fenmark", "1"},
                                           ChooserCase{"FenmarkTerm3", "fenmark", "3"}),
                         [](const ::testing::TestParamInfo<ChooserCase>& i) { return std::string(i.param.name); });

TEST_F(PRCardTest, TheCopyTerm1WindowIsReachedAndNamed)
{
    sb.write(QStringLiteral("Classes/Hidden.txt"), "");
    script.onModal<frmCopyTerm1PSR>([](frmCopyTerm1PSR& d) {
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        d.reject();
    });
    platform::ShowModal(*frmCopyTerm1PSR::instance());
    // Removes the closed window before TearDown() resets the globals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// The export's review of its text (0) and its grade level question (1 intermediate, 2 primary),
// shown as the export shows them.
TEST(PSRDisplay, EveryControlIsReachedAndNamed)
{
    qortest::DialogScript script;
    for (int mode : {0, 1, 2}) {
        // Each pass starts from cleared globals, so neither the mode nor the answer of the pass
        // before reaches this one.
        qormod::ResetState();
        qormod::anon = mode;
        qormod::anons = mode == 0 ? QStringLiteral("PSRData Export: Division 7:\r") : QString();
        // Set by the handler. If the window never opened, none of the checks inside it would run
        // and the test would pass without having tested anything.
        bool checked = false;
        script.onModal<frmPSRDisplay>([&checked, mode](frmPSRDisplay& d) {
            checked = true;
            // The grade list shows in both question modes and stays hidden in the review.
            EXPECT_EQ(d.cboGEInt->isVisible(), mode != 0);
            d.cboGEInt->setCurrentIndex(0); // a grade chosen
            qortest::ExpectFocusShown(&d);
            qortest::ExpectKeyboardReachable(&d);
            qortest::ExpectReadingOrder(&d);
            qortest::ExpectAccessibleNames(&d);
            qortest::ExpectOwnNames(&d);
            d.reject();
        });
        platform::ShowModal(*frmPSRDisplay::instance());
        // Without this the next pass could meet the old window, still laid out for the previous
        // mode.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(checked) << mode;
    }
    // A plain TEST has no TearDown(), so the globals are cleared here for the tests that follow.
    qormod::ResetState();
}

} // namespace
