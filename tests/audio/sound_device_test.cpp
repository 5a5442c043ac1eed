#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "audio/sound_device.h"
#include "tests/audio/fake_sound_device.h"

namespace {

TEST(SoundDevice, WithoutAUsableDeviceItIsNotReadyAndTouchesNothing) {
    FakeSound fake;
    fake.failDeviceCreation = true;
    {
        SoundDevice device;
        EXPECT_FALSE(device.ready);
        EXPECT_EQ(nullptr, device.sink);
    }
    EXPECT_TRUE(fake.devices.empty());
}

TEST(SoundDevice, IsReadyEvenWhenTheCooperativeLevelIsRefused) {
    FakeSound fake;
    SoundDevice device;
    EXPECT_TRUE(device.ready);
    ASSERT_NE(nullptr, fake.device());
    EXPECT_NE(nullptr, device.sink);
    EXPECT_EQ(1u, fake.devices.size());
    // Natively there is no active window, and the fake refuses a null one.
    EXPECT_EQ(1, fake.device()->cooperativeCalls);
    EXPECT_EQ(nullptr, fake.device()->cooperativeWindow);
    EXPECT_EQ(2u, fake.device()->cooperativeLevel);
}

TEST(SoundDevice, TheLastShareReleasesTheDeviceOnce) {
    FakeSound fake;
    boost::shared_ptr<SoundDevice> first = boost::make_shared<SoundDevice>();
    boost::shared_ptr<SoundDevice> second = first;
    first.reset();
    EXPECT_EQ(0, fake.device()->releaseCount);
    second.reset();
    EXPECT_EQ(1, fake.device()->releaseCount);
}

} // namespace
