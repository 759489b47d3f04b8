// SPDX-License-Identifier: MIT
// The statement bracket and the break keys: a break is only noted while a
// statement runs, the statement completes, and its report follows it.
#include "failure/statement.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "failure/failure_outcome.hpp"
#include "failure/failure_state.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "numeric/arithmetic_fault.hpp"
#include "program/program_end.hpp"
#include "support/captured_output.hpp"

namespace fpshow {
namespace {

class Statement : public ::testing::Test {
 protected:
  void SetUp() override { start_failure_system(); }
  void TearDown() override { close_down(kExitFailure); }
  testing::CapturedOutput output;
};

// Ctrl-C between statements is taken by the next statement, which still
// runs whole; the other break key is dropped there.
TEST_F(Statement, BreakBetweenStatements) {
  const struct {
    int key;
    bool taken;
  } cases[] = {{SIGINT, true}, {SIGQUIT, false}};
  for (const auto& c : cases) {
    failure_state().clear_all();
    std::raise(c.key);
    int completed = 0;
    const std::optional<FailureCode> abandoned =
        run_guarded([&] { run_statement([&] { ++completed; }); });
    EXPECT_EQ(completed, 1) << c.key;
    EXPECT_EQ(abandoned, c.taken ? std::optional(failures::kBreak) : std::nullopt) << c.key;
  }
  EXPECT_EQ(output.bytes(), "*ERR* KO-05 break requested\r\n");
}

// A failure outside any statement while Ctrl-C is pending: no statement-end
// check follows, so the failure entry reports the break after it.
TEST_F(Statement, FailureBetweenStatementsWithABreakPending) {
  std::raise(SIGINT);
  EXPECT_EQ(run_guarded([] { report_failure(failures::kOverflow); }), failures::kOverflow);
  EXPECT_EQ(output.bytes(),
            "*ERR* KO-02 floating-point overflow\r\n*ERR* KO-05 break requested\r\n");
  EXPECT_EQ(exit_status_after_reports(), kExitFailure);
}

// With a break pending a step that would wait for more ends the statement
// without a report of its own: the one report is the break's.
TEST_F(Statement, StepEndedForABreakGivesOneReport) {
  const std::optional<FailureCode> abandoned = run_guarded([] {
    run_statement([] {
      std::raise(SIGQUIT);
      end_statement_for_break();
    });
  });
  EXPECT_EQ(abandoned, failures::kBreak);
  EXPECT_EQ(output.bytes(), "*ERR* KO-05 break requested\r\n");
}

TEST_F(Statement, BreakDuringAStatementIsReportedAfterIt) {
  for (int key : {SIGINT, SIGQUIT}) {
    failure_state().clear_all();
    bool completed = false;
    const std::optional<FailureCode> abandoned = run_guarded([&] {
      run_statement([&] {
        std::raise(key);
        completed = true;  // the statement is not cut short
      });
      ADD_FAILURE() << "the program went on after a break";
    });
    EXPECT_EQ(abandoned, failures::kBreak);
    EXPECT_TRUE(completed);
  }
  EXPECT_EQ(output.bytes(), "*ERR* KO-05 break requested\r\n*ERR* KO-05 break requested\r\n");
}

TEST_F(Statement, FailureWithABreakPendingIsReportedThenTheBreak) {
  const std::optional<FailureCode> abandoned = run_guarded([&] {
    run_statement([&] {
      std::raise(SIGINT);
      report_failure(failures::kMalformedValue);
    });
  });
  EXPECT_EQ(abandoned, failures::kBreak);
  EXPECT_EQ(output.bytes(),
            "*ERR* IO-07 value is not a valid number\r\n*ERR* KO-05 break requested\r\n");
}

TEST_F(Statement, FailureInsideAStatementEndsTheEnclosingWork) {
  const std::optional<FailureCode> abandoned = run_guarded([&] {
    run_statement([&] { report_failure(failures::kOutOfRange); });
    ADD_FAILURE() << "the program went on after a failure";
  });
  EXPECT_EQ(abandoned, failures::kOutOfRange);
  EXPECT_FALSE(failure_state().test(FailureState::kBreakPending));
  EXPECT_EQ(output.bytes(), "*ERR* IO-38 number out of range\r\n");
}

// An arithmetic fault of the numeric code inside a statement reaches the
// failure entry, and a failure reported while the body itself returned
// ends the statement as a stream condition.
TEST_F(Statement, FaultsAndReportsEndTheStatement) {
  const std::optional<FailureCode> by_fault = run_guarded([] {
    run_statement([] { raise_arithmetic_fault(ArithmeticFault::kLogOfZero); });
    ADD_FAILURE() << "the program went on after a fault";
  });
  EXPECT_EQ(by_fault, failures::kLogOfZero);

  failure_state().set(FailureState::kFailureReported);
  int completed = 0;
  const std::optional<FailureCode> by_report =
      run_guarded([&] { run_statement([&] { ++completed; }); });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(by_report, failures::kStreamCondition);
  EXPECT_EQ(output.bytes(), "*ERR* LI-04 logarithm of zero\r\n");
  EXPECT_FALSE(has_recovery_point());
}

// A statement that is the first recovery point of a fresh start: the failure
// system it starts takes the arithmetic faults, and the end passes on to
// the caller as an Abandon.
TEST_F(Statement, FirstStatementAfterAStartTakesTheFaults) {
  give_back_failure_system();
  set_arithmetic_fault_handler(nullptr);  // as before any start
  try {
    run_statement([] { raise_arithmetic_fault(ArithmeticFault::kOverflow); });
    ADD_FAILURE() << "the statement returned after a fault";
  } catch (const Abandon& abandon) {
    EXPECT_EQ(abandon.code, failures::kOverflow);
  }
  EXPECT_EQ(output.bytes(), "*ERR* KO-02 floating-point overflow\r\n");
  EXPECT_FALSE(has_recovery_point());
}

extern "C" void earlier_handler(int) {}

// The dispositions found at start are the ones in force after the end.
TEST(FailureSystem, GivesBackTheSignalDispositions) {
  struct sigaction earlier {};
  earlier.sa_handler = earlier_handler;
  sigemptyset(&earlier.sa_mask);
  for (int signal_number : {SIGINT, SIGQUIT, SIGPIPE}) sigaction(signal_number, &earlier, nullptr);

  start_failure_system();
  struct sigaction during {};
  sigaction(SIGPIPE, nullptr, &during);
  EXPECT_EQ(during.sa_handler, SIG_IGN);
  sigaction(SIGINT, nullptr, &during);
  EXPECT_NE(during.sa_handler, earlier_handler);
  // A waiting read must come back when a break arrives.
  EXPECT_EQ(during.sa_flags & SA_RESTART, 0);
  close_down(kExitEndOfInput);

  for (int signal_number : {SIGINT, SIGQUIT, SIGPIPE}) {
    struct sigaction after {};
    sigaction(signal_number, nullptr, &after);
    EXPECT_EQ(after.sa_handler, earlier_handler) << "signal " << signal_number;
    signal(signal_number, SIG_DFL);
  }
}

}  // namespace
}  // namespace fpshow
