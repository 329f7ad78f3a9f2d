/*
 * Prepares a sandboxed program folder and two volumes for tests of the class list import window,
 * and hands that window out already shown. SetUp resets the shared qormod state before it sets
 * paths and writes files, so nothing from an earlier test leaks in. open() relies on that
 * preparation and sets anon before it asks for the window. TearDown removes a window left behind
 * and only then resets the state again.
 */
#pragma once
// The class list picker: a program folder with two class lists and a hidden one, and two
// volumes, one holding an empty Quorlane4 folder.
#include "commentbase/frmcb1bimport.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>

class ClassListPicker : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    QStringList volumes;
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DefClistPath = qormod::QorPath + QStringLiteral("CList");
        qormod::CListPath = qormod::DefClistPath;
        sandbox.write(QStringLiteral("CList/Room9.TXT"), "\"Quorlane\"\r0\r");
        sandbox.write(QStringLiteral("CList/6B.txt"), "\"Quorlane\"\r0\r");
        sandbox.write(QStringLiteral("CList/Hidden.txt"), "");
        volumes = sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Empty")});
        // setVolumes returns the paths in the order of the names, so volumes[0] is USB; Empty gets
        // no Quorlane4 folder.
        QDir().mkpath(volumes[0] + QStringLiteral("/Quorlane4"));
        qormod::numvolumes = 2;
    }
    void TearDown() override
    {
        // The window goes while the qormod state still stands, and exists() keeps instance() from
        // being called when no test opened one.
        if (frmCB1BImport::exists())
            delete frmCB1BImport::instance();
        qormod::ResetState();
    }
    static QStringList rows(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    frmCB1BImport* open()
    {
        qormod::anon = 5;
        frmCB1BImport* w = frmCB1BImport::instance();
        w->show();
        return w;
    }
};
