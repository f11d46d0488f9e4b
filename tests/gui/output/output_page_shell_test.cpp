// The output channel page in the running shell: the channel it was left on is the one the Output
// category opens again, whether the user went there by a tab or by a role list.
#include <QComboBox>
#include <QPushButton>

#include "gui/app/input_pages.h"
#include "gui/app/output_pages.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_widget_support.h"
#include "gui/output/dialog_output.h"
#include "gui/shared/output_link_store.h"

namespace dsptune::testing {
namespace {

class OutputPageShellTest : public PagesShellTest {
  protected:
    CDialogOutput* Shown() { return qobject_cast<CDialogOutput*>(view().editor()); }
};

TEST_F(OutputPageShellTest, OutputCategoryReopensTheChannelLastMadeCurrent) {
    struct Case {
        const char* name;
        int control;  // a tab button or a role list
        int channel;
    } const cases[] = {{"tab CH 4", 1071, 3}, {"role list of CH 7", 1223, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view().onCategoryChanged(true);
        ASSERT_NE(Shown(), nullptr);
        QWidget* control = Control(Shown(), c.control);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);  // another role: the list's channel becomes current
        } else {
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        }
        ASSERT_EQ(Shown()->channel(), c.channel);
        view().onCategoryChanged(false);
        view().onCategoryChanged(true);
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->channel(), c.channel);
    }
}

}  // namespace
}  // namespace dsptune::testing
