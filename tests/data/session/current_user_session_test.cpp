/*
 * Checks that the shared session trims the user's full name, falls back to a fixed name without
 * one, and signals the changes.
 */
#include "data/session/current_user_session.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qf;

TEST(CurrentUserSessionTest, FullNameFallsBackToUnknownUser)
{
    CurrentUserSession &session = CurrentUserSession::instance();
    QSignalSpy changed(&session, &CurrentUserSession::currentUserChanged);
    session.setCurrentUser(std::nullopt);
    EXPECT_EQ(session.fullName(), "Unknown User");

    User user;
    user.fullName = QStringLiteral("   ");
    session.setCurrentUser(user);
    EXPECT_EQ(session.fullName(), "Unknown User");

    user.fullName = QStringLiteral(" Jane Doe ");
    session.setCurrentUser(user);
    EXPECT_EQ(session.fullName(), "Jane Doe");
    EXPECT_EQ(session.currentUser(), std::optional<User>(user));
    EXPECT_EQ(changed.count(), 3);
    // The session is a singleton that outlives this test, so the user is cleared for whatever runs
    // next.
    session.setCurrentUser(std::nullopt);
}
