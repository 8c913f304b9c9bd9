/*
 * Holds the parameterised tests that pin down reading, replacing, deleting and listing of
 * preferences. The fixture calls the factory it gets as parameter before each test, so a test
 * starts with its own store and reaches it through Store(). The tests count keys exactly, so a
 * factory that handed out a store with old content would fail them.
 */
#pragma once
// Behaviour every preferences store shares; each store's test file instantiates it with a
// factory of fresh stores.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/storage/preferences.h"

namespace platform::testing {

using PreferencesFactory = std::function<std::unique_ptr<IPreferences>()>;

class PreferencesContract : public ::testing::TestWithParam<PreferencesFactory> {
protected:
    void SetUp() override {
        m_store = GetParam()();
        // A fatal failure here keeps the test body from running, so Store() never dereferences
        // null.
        ASSERT_NE(m_store, nullptr);
    }
    IPreferences& Store() { return *m_store; }

private:
    std::unique_ptr<IPreferences> m_store;
};

TEST_P(PreferencesContract, MissingKeysAnswerTheDefault) {
    EXPECT_FALSE(Store().HasKey("nothing"));
    EXPECT_EQ(Store().GetString("nothing", "fallback"), "fallback");
    EXPECT_EQ(Store().GetInt("nothing", 7), 7);
    EXPECT_EQ(Store().Find("nothing"), std::nullopt);
}

TEST_P(PreferencesContract, ValuesReadBackWithTheirKind) {
    Store().SetString("Modules.Core.Modules.Scripts.Model.User.User", "{\n  \"Coins\": 5\n}");
    Store().SetInt("IsVibroEnabled", 0);
    // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    Store().SetInt("big", -2147483647 - 1);

    EXPECT_EQ(Store().GetString("Modules.Core.Modules.Scripts.Model.User.User"), "{\n  \"Coins\": 5\n}");
    EXPECT_EQ(Store().GetInt("IsVibroEnabled", 1), 0);
    EXPECT_EQ(Store().GetInt("big"), -2147483647 - 1);
    // A value of the other kind reads as missing for that kind, but the key exists.
    EXPECT_EQ(Store().GetInt("Modules.Core.Modules.Scripts.Model.User.User", 3), 3);
    EXPECT_EQ(Store().GetString("IsVibroEnabled", "none"), "none");
    EXPECT_TRUE(Store().HasKey("IsVibroEnabled"));
    EXPECT_EQ(Store().Find("IsVibroEnabled"), PreferenceValue(0));
}

TEST_P(PreferencesContract, SetReplacesValueAndKind) {
    Store().SetInt("key", 1);
    Store().SetString("key", "text");
    EXPECT_EQ(Store().GetString("key"), "text");
    Store().SetInt("key", 2);
    EXPECT_EQ(Store().GetInt("key"), 2);
    // One key in the list shows that changing the kind replaced the entry and did not add a second
    // one under the same name.
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{"key"});
}

TEST_P(PreferencesContract, EmptyStringIsAStoredValue) {
    Store().SetString("empty", "");
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(Store().GetString("empty", "default"), "");
}

TEST_P(PreferencesContract, DeleteRemovesOnlyThatKey) {
    Store().SetInt("a", 1);
    Store().SetString("b", "two");
    Store().DeleteKey("a");
    // Deleting a key that does not exist must do nothing.
    Store().DeleteKey("never-written");
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetString("b"), "two");
}

TEST_P(PreferencesContract, KeysAndValuesAreTakenLiterally) {
    // Quotes, SQL, NUL bytes and non-ASCII text are data, never syntax.
    const std::string nasty = "x'); DROP TABLE preferences; --";
    // The length is given because construction from a plain C string would stop at the NUL and
    // leave "a".
    const std::string withNul("a\0b", 3);
    Store().SetString(nasty, nasty);
    Store().SetString(withNul, withNul);
    Store().SetString("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xE2\x9C\x8F");
    Store().SetString("", "empty key");

    EXPECT_EQ(Store().GetString(nasty), nasty);
    EXPECT_EQ(Store().GetString(withNul), withNul);
    // A store that cut the key at its NUL would find "a" here.
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetString("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"), "\xE2\x9C\x8F");
    EXPECT_EQ(Store().GetString(""), "empty key");
    EXPECT_EQ(Store().Keys().size(), 4u);
}

TEST_P(PreferencesContract, KeysAreListedInByteOrder) {
    Store().SetInt("b", 1);
    Store().SetInt("a", 1);
    Store().SetString("C", "x");
    // Upper-case "C" is 0x43 and "a" is 0x61, so byte order puts "C" first where a case-blind
    // order would put it last.
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"C", "a", "b"}));
}

}  // namespace platform::testing
