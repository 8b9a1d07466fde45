#ifndef KESTROLAN_FILES_FOREIGN_LINK_H
#define KESTROLAN_FILES_FOREIGN_LINK_H

#include <sys/stat.h>

#include <string>

// A symbolic link that another user may have planted: it stands in a sticky
// directory that anyone may write in (/tmp, a shared drop folder), and its
// owner is neither the directory's owner nor the user the process runs as.
// The system refuses to follow such a link when it resolves a path itself
// (the protected-links rule); the programs follow an output's link on their
// own, to replace the file it names and keep the link, so they apply the same
// rule at every link they follow: otherwise anyone could make a run of
// another user (root above all) replace any file that user may write.
//
// link: the path of the link as the program reaches it; st: its lstat.
// True when the link must not be followed. A directory that cannot be looked
// at is taken as sticky and open to all: the link is then not followed.
bool is_foreign_link(const std::string& link, const struct stat& st);

// The first link of the directories on the way to path (not its last name)
// that must not be followed, by the rule above: true, and link its path as a
// prefix of path. A directory that cannot be looked at ends the search: what
// lies beyond it is for the system to refuse.
bool foreign_link_on_the_way(const std::string& path, std::string& link);

// Why a path whose way runs through the foreign link is refused, to follow the
// path's name in a message: "is a symbolic link that another user owns in the
// sticky directory pub, which anyone may write in; it is not followed", or
// for a link met further down a chain of links "leads through the symbolic
// link pub/x, which another user owns ...".
std::string foreign_link_refusal(const std::string& path, const std::string& link);

#endif
