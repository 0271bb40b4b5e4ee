// One game per profile: the first copy on a folder holds it, a later one asks it to come to the
// front, and nothing a holder leaves behind blocks the next.
#include "ProfileLock.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

using orvi::ProfileLock;

TEST(ProfileLock, TheFirstCopyHoldsTheFolderAndALaterOneBringsItToTheFront) {
    QTemporaryDir folder;
    ProfileLock first(folder.path());
    ASSERT_TRUE(first.Held());
    int shown = 0;
    first.OnShowRequest([&] { ++shown; });

    ProfileLock second(folder.path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.AskHolderToShow());
    EXPECT_EQ(shown, 1);
    // The same folder under another path is the same profile.
    ProfileLock third(folder.path() + QStringLiteral("/./"));
    EXPECT_FALSE(third.Held());
    EXPECT_TRUE(third.AskHolderToShow());
    EXPECT_EQ(shown, 2);

    // Another folder is another profile.
    QTemporaryDir other;
    EXPECT_TRUE(ProfileLock(other.path()).Held());
}

// The hold goes with the holder; a socket a killed holder left under the name is no obstacle to
// the next holder answering.
TEST(ProfileLock, WhatAGoneHolderLeftBlocksNothing) {
    QTemporaryDir folder;
    QString name;
    {
        ProfileLock gone(folder.path());
        ASSERT_TRUE(gone.Held());
        name = gone.ServerName();
        ASSERT_FALSE(name.isEmpty());
    }
    QLocalServer leftover;
    ASSERT_TRUE(leftover.listen(name));
    leftover.close();
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly)) << "a file under the socket's name";
    stale.close();

    ProfileLock next(folder.path());
    ASSERT_TRUE(next.Held());
    bool shown = false;
    next.OnShowRequest([&] { shown = true; });
    ProfileLock later(folder.path());
    EXPECT_FALSE(later.Held());
    EXPECT_TRUE(later.AskHolderToShow());
    EXPECT_TRUE(shown);
}

// A holder that does not answer: the wait ends when the program is told to end, and the
// later copy knows it was not shown.
TEST(ProfileLock, AWaitForAHolderThatDoesNotAnswerEndsOnRequest) {
    QTemporaryDir folder;
    QString name;
    {
        ProfileLock probe(folder.path());
        name = probe.ServerName();
    }
    const int fd = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(name));

    ProfileLock later(folder.path());
    EXPECT_FALSE(later.Held());
    QTimer::singleShot(0, [&] { later.StopAsking(); });
    EXPECT_FALSE(later.AskHolderToShow());

    // With no one listening at all, the answer is known at once.
    silent.close();
    EXPECT_FALSE(later.AskHolderToShow());
    ::close(fd);
}

// Without a folder there is nothing to share, and the game plays.
TEST(ProfileLock, AMissingFolderIsNoObstacle) {
    QTemporaryDir parent;
    EXPECT_TRUE(ProfileLock(QDir(parent.path()).filePath("missing")).Held());
}

// A folder of another user's (the program's own, when there is no documents folder) is shared
// by every user on the machine: no start there waits for another.
TEST(ProfileLock, AFolderThatIsNotThePlayersOwnIsNeverHeldAgainstAnother) {
    QTemporaryDir owned;
    QString folder = QStringLiteral("/");
    if (::geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(::chown(QFile::encodeName(owned.path()).constData(), kNobody, kNobody), 0);
        folder = owned.path();
    }
    ProfileLock first(folder);
    ProfileLock second(folder);
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(second.Held());
}
