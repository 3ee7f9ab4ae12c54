# Read by ctest after the discovered test lists: the one walk of the whole beginner guide takes
# about a minute alone, and a loaded machine can double that, so it gets more than the usual 120 s.
set_tests_properties("NewPlayerRoadTest.ANewAccountFollowsTheWholeGuideThroughARelaunchAndTheDesignedDefeats"
                     PROPERTIES TIMEOUT 300)
