// The menu bar of the student renaming window: the editing windows' Edit bar, and its items
// at work on each of the name fields.
#include "app/menubars.h"
#include "renamewindow_fixture.h"
#include <QLineEdit>

namespace {

struct RenameMenuCase {
    const char* name;
    int field;
    friend void PrintTo(const RenameMenuCase& c, std::ostream* os) { *os << c.name; }
};

class RenameMenus : public FrmSR2ARenameTest, public ::testing::WithParamInterface<RenameMenuCase> {};

TEST_P(RenameMenus, TheEditBarServesTheFocusedField)
{
    qortest::ExpectEditBarServes(*w, w->txtdata[GetParam().field]);
}

INSTANTIATE_TEST_SUITE_P(Fields, RenameMenus,
                         ::testing::Values(RenameMenuCase{"Surname", 0}, RenameMenuCase{"GivenName", 1},
                                           RenameMenuCase{"Nickname", 2}, RenameMenuCase{"Grade", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
