#pragma once
// The batch import window over the batch data tree with no mounted volumes; it and its result
// window are closed after each test.
#include "batch_fixture.h"
#include "commentbase/frmbatrpt.h"
#include "commentbase/frmbtchi.h"
#include "platform/folderitem.h"
#include "platform/ui.h"
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

class FrmBtchITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBatchTree(sb);
        sb.setVolumes({});
        qormod::numvolumes = platform::VolumeCount();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmBtchI::exists());
        EXPECT_FALSE(frmBatRpt::exists());
        qormod::ResetState();
    }

    void Show(std::function<void(frmBtchI&)> drive)
    {
        script.onModal<frmBtchI>(std::move(drive));
        platform::ShowModal(*frmBtchI::instance());
        EXPECT_TRUE(script.done());
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
};
