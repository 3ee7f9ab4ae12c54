# Read by ctest after the discovered test lists: each walk of the whole beginner guide takes
# a minute or more alone (the one with a relaunch at every module boundary longer), and a loaded
# machine can double that, so they get more than the usual 120 s.
set_tests_properties("NewPlayerRoadTest.ANewAccountFollowsTheWholeGuideInOneSessionThroughTheDesignedDefeats"
                     "NewPlayerRoadTest.ANewAccountFollowsTheWholeGuideThroughARelaunchAtEveryModuleBoundary"
                     PROPERTIES TIMEOUT 400)
# The walk that closes and starts the app at every row of every module plays each module's rows
# again after each of its relaunches.
set_tests_properties("NewPlayerRoadTest.ARelaunchAtEveryRowOfEveryModuleResumesWhereThePlayerCanGoOn"
                     PROPERTIES TIMEOUT 600)
