/*
 * Checks how passwords are hashed and verified against a stored value that is either an Argon2id
 * hash or clear text. Besides the match, verify tells whether the stored value should be replaced
 * by a new hash.
 */
#include "data/security/password_hasher.h"

#include <gtest/gtest.h>
#include <sodium.h>

using namespace qf;

TEST(PasswordHasherTest, HashIsSaltedArgon2idThatVerifies)
{
    const QString first = PasswordHasher::hash(QStringLiteral("correct horse"));
    const QString second = PasswordHasher::hash(QStringLiteral("correct horse"));
    EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$v=19$")));
    EXPECT_NE(first, second); // a fresh salt each time
    EXPECT_FALSE(first.contains(QLatin1String("correct horse")));

    const auto match = PasswordHasher::verify(QStringLiteral("correct horse"), first);
    EXPECT_TRUE(match.matched);
    EXPECT_FALSE(match.needsRehash);
    EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("correct horse "), first).matched);
    EXPECT_FALSE(PasswordHasher::verify(QString(), first).matched);
}

TEST(PasswordHasherTest, ClearValuesCompareExactlyAndAskForAHash)
{
    struct Case {
        const char *typed;
        const char *stored;
        bool matched;
    };
    // Case and length count, and an empty entry matches an empty stored value. The request for a
    // hash depends on the stored form alone, so it is made on a mismatch too.
    for (const Case &c : {Case{"admin123", "admin123", true}, Case{"Admin123", "admin123", false},
                          Case{"admin12", "admin123", false}, Case{"", "", true}}) {
        const auto result = PasswordHasher::verify(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored));
        EXPECT_EQ(result.matched, c.matched) << c.typed;
        EXPECT_TRUE(result.needsRehash) << c.typed;
    }
    EXPECT_FALSE(PasswordHasher::isHash(QStringLiteral("admin123")));
}

TEST(PasswordHasherTest, HashWithWeakerLimitsNeedsRehash)
{
    char weak[crypto_pwhash_STRBYTES];
    // libsodium makes this hash directly with its minimum limits; 2 is the length of "pw". It
    // still verifies, but must be reported as due for rehashing.
    ASSERT_EQ(crypto_pwhash_str(weak, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const auto result = PasswordHasher::verify(QStringLiteral("pw"), QString::fromLatin1(weak));
    EXPECT_TRUE(result.matched);
    EXPECT_TRUE(result.needsRehash);
}
