/*
 * Opens the comment editor on a topic of the "Grade 4" comment base and offers tests ways to read
 * and work it. SetUp needs the base fixture's folders and paths before it loads the comment base,
 * and the loaded topic counts before open() can use them. comments() reads the data in qormod
 * while column() reads the list on screen, so a test can compare the two.
 */
#pragma once
#include "cb_topics_fixture.h"
#include "commentbase/frmcb3.h"
#include "shared/frmnewname.h"
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

// The editor open on the topic Writing (comments A to E in file 2).
class EditorTest : public TopicsFixture {
protected:
    void SetUp() override
    {
        TopicsFixture::SetUp();
        qormod::LdCBase();
        open(2);
    }

    frmCB3* open(int row)
    {
        // The topic and its count are set before the window is asked for; row counts from 1, like
        // StopicCount.
        qormod::SQ = row;
        qormod::TotalComments = qormod::StopicCount(row);
        ed = frmCB3::instance();
        ed->show();
        return ed;
    }

    QStringList comments() const
    {
        QStringList out;
        for (int i = 1; i <= qormod::TotalComments; ++i)
            out << qormod::T(i);
        return out;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < ed->lstComments->topLevelItemCount(); ++r)
            out << ed->lstComments->topLevelItem(r)->text(c);
        return out;
    }
    // A click in the list at row and column (0 the check boxes, 1 the numbers, 2 the texts).
    void click(int row, int col, Qt::KeyboardModifiers mods = {})
    {
        // row counts from 0 here, unlike the comment numbers.
        QTreeWidgetItem* item = ed->lstComments->topLevelItem(row);
        ASSERT_TRUE(item);
        const QRect r = ed->lstComments->visualItemRect(item);
        // The x positions are fixed points meant to fall inside the three columns, so they depend
        // on the column widths.
        const int x = col == 0 ? 10 : col == 1 ? 40 : 200;
        QTest::mouseClick(ed->lstComments->viewport(), Qt::LeftButton, mods, QPoint(x, r.center().y()));
    }
    void typeName(const QString& name)
    {
        // The name is captured by copy because the handler runs only when the dialog opens, after
        // typeName has returned.
        script.onModal<frmNewname>([name](frmNewname& d) {
            d.edit1->setText(name);
            d.cmdOK_Action();
        });
    }

    // Null until open() has run; column() and click() use it unchecked.
    frmCB3* ed = nullptr;
};
