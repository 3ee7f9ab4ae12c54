#pragma once
// The version of the installed package. It ships only with the package and is never part of a
// hot update: an update folder cannot change what the client reports as its base.
inline constexpr int kBaseVersion = 9775;
