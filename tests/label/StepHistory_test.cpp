/*
 * Checks the undo history as a line of states with a current position: recording adds a state
 * after it, and undo and redo move along the line and return the state they reach. A reset starts
 * a new line from one state, which is itself no step.
 */
#include "label/StepHistory.h"

#include <gtest/gtest.h>

#include <string>

TEST(StepHistory, OnlyChangesAreStepsAndUndoRedoWalkThem) {
  StepHistory<std::string> h;
  h.reset("a");
  EXPECT_FALSE(h.record("a")); // nothing changed: no step
  EXPECT_FALSE(h.canUndo());
  EXPECT_TRUE(h.record("b"));
  EXPECT_TRUE(h.record("c"));
  EXPECT_EQ(h.undo(), "b");
  EXPECT_EQ(h.undo(), "a");
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(h.undo(), "a"); // nothing left: stays
  EXPECT_EQ(h.redo(), "b");
  EXPECT_EQ(h.redo(), "c");
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undo(), "b");
  EXPECT_TRUE(h.record("d")); // a new step drops the redo
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undo(), "b");
  EXPECT_EQ(h.undo(), "a");
  h.reset("x");
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.current(), "x");
}

TEST(StepHistory, KeepsTheLastDepthStepsAndForgetsOlderOnes) {
  StepHistory<int> h;
  h.reset(0);
  // Fifty more than are kept: with a Depth of 100, 150 steps are recorded and undoing ends at 50,
  // not at the 0 given to reset.
  const int steps = int(StepHistory<int>::Depth) + 50;
  for (int i = 1; i <= steps; ++i)
    ASSERT_TRUE(h.record(i));
  EXPECT_GE(StepHistory<int>::Depth, 100u);
  EXPECT_EQ(h.undoCount(), StepHistory<int>::Depth);
  int last = steps;
  while (h.canUndo())
    last = h.undo();
  EXPECT_EQ(last, steps - int(StepHistory<int>::Depth));
}
