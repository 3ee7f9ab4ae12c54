# Read by ctest after the discovered test lists: each walk of the whole beginner guide takes
# a minute or more alone (the one with a relaunch at every module boundary longer), and a loaded
# machine can double that, so they get more than the usual 120 s.
set_tests_properties("NewPlayerRoadTest.ANewAccountFollowsTheWholeGuideInOneSessionThroughTheDesignedDefeats"
                     "NewPlayerRoadTest.ANewAccountFollowsTheWholeGuideThroughARelaunchAtEveryModuleBoundary"
                     PROPERTIES TIMEOUT 400)
