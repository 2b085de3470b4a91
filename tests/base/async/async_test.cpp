// The async helpers every page uses: work on the thread pool, continued on
// the UI thread only while the page that asked for it lives, failures worded
// for the user.

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/async/user_message.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

namespace qf {
namespace {

bool waitFor(const std::function<bool()> &condition)
{
    // qWaitFor keeps processing events while it waits, which the steps queued for this thread need
    // in order to run; a plain blocking wait would hold them back. It gives up after 10 seconds
    // and returns false.
    return QTest::qWaitFor(condition, 10'000);
}

// Records the thread in both lambdas and compares each with the application's thread.
TEST(BackgroundTask, TheResultReachesTheContinuationOnTheUiThread)
{
    QObject owner;
    QThread *workThread = nullptr;
    QThread *continuationThread = nullptr;
    std::optional<int> result;
    runInBackground([&workThread] {
        workThread = QThread::currentThread();
        return 42;
    }).then(uiContext(), guarded(&owner, [&](int value) {
                continuationThread = QThread::currentThread();
                result = value;
            }));
    // The continuation sets result last, so once it has a value both thread pointers have been
    // written too.
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_NE(workThread, QCoreApplication::instance()->thread()) << "the work left the UI thread";
    EXPECT_EQ(continuationThread, QCoreApplication::instance()->thread());
}

// Runs the same failure through work that returns int and work that returns nothing, because the
// step after it takes an argument in one case and none in the other.
TEST(BackgroundTask, WhatTheWorkThrowsReachesTheFailureHandlerAsTheUsersText)
{
    const struct {
        const char *name;
        bool voidWork;
    } cases[] = {{"work with a result", false}, {"work without one", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        bool continued = false;
        std::optional<QString> failure;
        // A handler that takes a QString is given the message text; the next test passes one that
        // takes the exception.
        auto report = guardedFailure(&owner, [&failure](const QString &text) { failure = text; });
        if (c.voidWork) {
            runInBackground([] { throw std::runtime_error("The file could not be written — disk full."); })
                .then(uiContext(), guarded(&owner, [&continued] { continued = true; }))
                .onFailed(uiContext(), report);
        } else {
            runInBackground(
                []() -> int { throw std::runtime_error("The file could not be written — disk full."); })
                .then(uiContext(), guarded(&owner, [&continued](int) { continued = true; }))
                .onFailed(uiContext(), report);
        }
        ASSERT_TRUE(waitFor([&] { return failure.has_value(); }));
        EXPECT_EQ(*failure, QStringLiteral("The file could not be written — disk full."));
        // The handler is attached behind the step, so by the time failure is set the step has
        // already been passed over.
        EXPECT_FALSE(continued) << "a failed step skips the steps after it";
    }
}

// The cast to Refusal succeeds only if the exception keeps its own type on the way from the pool
// to the UI thread; a copy cut down to std::runtime_error would give false.
TEST(BackgroundTask, AFailureHandlerThatTellsRefusalsApartGetsTheException)
{
    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    QObject owner;
    std::optional<bool> wasRefusal;
    runInBackground([]() -> int { throw Refusal("Not allowed."); })
        .then(uiContext(), guarded(&owner, [](int) {}))
        .onFailed(uiContext(), guardedFailure(&owner, [&wasRefusal](const std::exception &error) {
                      wasRefusal = dynamic_cast<const Refusal *>(&error) != nullptr;
                  }));
    ASSERT_TRUE(waitFor([&] { return wasRefusal.has_value(); }));
    EXPECT_TRUE(*wasRefusal);
}

// A page that closes while its work still runs: nothing of it may run after.
TEST(UiContinuation, AStepWhoseOwnerHasGoneDoesNotRunAndEndsTheChain)
{
    auto owner = std::make_unique<QObject>();
    // The semaphore starts with no permits, so the work stays blocked until the test releases it.
    QSemaphore release;
    bool continued = false;
    std::optional<bool> endedQuietly;
    // The failure handler here is deliberately bare, without guardedFailure, so that it sees the
    // exception which ends the chain.
    runInBackground([&release] {
        release.acquire();
        return 7;
    })
        .then(uiContext(), guarded(owner.get(), [&continued](int) { continued = true; }))
        .onFailed(uiContext(),
                  [&endedQuietly](const std::exception &error) { endedQuietly = isChainEnd(error); });
    // The owner must go before the release: the step then finds it gone however quickly the work
    // finishes.
    owner.reset();
    release.release();
    ASSERT_TRUE(waitFor([&] { return endedQuietly.has_value(); }));
    EXPECT_FALSE(continued);
    EXPECT_TRUE(*endedQuietly) << "the chain ends with ChainEnded, not a failure to show";
}

// The end of a chain is never shown as a failure, even by a handler whose
// owner still lives (a dialog's step ended, its page goes on).
TEST(UiContinuation, TheEndOfAChainNeverReachesAFailureHandler)
{
    auto stepOwner = std::make_unique<QObject>();
    QObject page;
    QSemaphore release;
    bool failureShown = false;
    bool chainDone = false;
    // Three links matter here: the step loses its owner, the handler's owner stays alive, and the
    // last step has no guard, so it reports that the chain has gone past the handler.
    runInBackground([&release] {
        release.acquire();
        return 7;
    })
        .then(uiContext(), guarded(stepOwner.get(), [](int) {}))
        .onFailed(uiContext(),
                  guardedFailure(&page, [&failureShown](const QString &) { failureShown = true; }))
        .then(uiContext(), [&chainDone] { chainDone = true; });
    stepOwner.reset();
    release.release();
    // Checking failureShown any earlier would prove nothing, since the handler might simply not
    // have been reached yet.
    ASSERT_TRUE(waitFor([&] { return chainDone; }));
    EXPECT_FALSE(failureShown);
}

// Here the work itself fails and the handler's own owner is gone. The last step runs only if the
// failure counts as handled, so the silent handler must not pass the exception on.
TEST(UiContinuation, AFailureHandlerWhoseOwnerHasGoneStaysSilent)
{
    auto owner = std::make_unique<QObject>();
    QSemaphore release;
    bool failureShown = false;
    bool chainDone = false;
    runInBackground([&release] {
        release.acquire();
        throw std::runtime_error("Could not save.");
    })
        .onFailed(uiContext(),
                  guardedFailure(owner.get(), [&failureShown](const QString &) { failureShown = true; }))
        .then(uiContext(), [&chainDone] { chainDone = true; });
    owner.reset();
    release.release();
    ASSERT_TRUE(waitFor([&] { return chainDone; }));
    EXPECT_FALSE(failureShown);
}

// The middle row spells its quotes, dot and dash as UTF-8 bytes: E2 80 9C must come out as the
// single character U+201C, which a Latin-1 reading would turn into three.
TEST(UserMessage, IsTheErrorsOwnTextReadAsUtf8)
{
    const struct {
        const char *what;
        QString shown;
    } cases[] = {
        {"Could not save the donation.", QStringLiteral("Could not save the donation.")},
        {"Fund \xE2\x80\x9C"
         "Missions\xE2\x80\x9D \xC2\xB7 2025 \xE2\x80\x94 closed",
         QStringLiteral("Fund \u201CMissions\u201D \u00B7 2025 \u2014 closed")},
        {"", QString()},
    };
    for (const auto &c : cases) {
        // QString treats null and empty as equal, so the row with an empty text accepts either.
        EXPECT_EQ(userMessage(std::runtime_error(c.what)), c.shown) << c.what;
    }
    // isChainEnd has to go by the exception's type, as the second check uses an ordinary error
    // about work that ended early.
    EXPECT_TRUE(isChainEnd(ChainEnded()));
    EXPECT_FALSE(isChainEnd(std::runtime_error("The work ended early.")))
        << "only the chain's own end is ignored, not a failure worded like it";
}

} // namespace
} // namespace qf
