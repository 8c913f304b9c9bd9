/*
 * Checks the contract of commands: when they complete, with what result, and how often their
 * handlers are called. Scripted commands write their names to a shared journal when executed and
 * complete either at once or when the test calls Finish, so the order of starts and the order of
 * completions can be checked apart. Sequences and parallel groups are built from them, then the
 * factory that creates such groups, and last the controller that gathers waiters into one
 * sequence. Handlers are attached before Execute, since a command may complete inside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/command.h"
#include "framework/commands/macro_command.h"
#include "framework/commands/order.h"
#include "framework/commands/waiters.h"
#include "platform/core/container.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Completes with a fixed result inside Execute, or later when Finish is called.
class ScriptedCommand : public AbstractCommand {
public:
    // The journal is held by reference and must outlive the command.
    ScriptedCommand(std::vector<std::string>& journal, std::string name, bool result, bool immediate = true)
        : m_journal(journal), m_name(std::move(name)), m_result(result), m_immediate(immediate) {}

    // The name is written before completion, because completing may start the next command of a
    // sequence, which then writes its own name behind this one.
    void Execute() override {
        m_journal.push_back(m_name);
        if (m_immediate) {
            OnCompleted(m_result);
        }
    }
    // Nothing here guards against a second call: each one reports the completion again, which the
    // handler tests rely on.
    void Finish() { OnCompleted(m_result); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    bool m_result;
    bool m_immediate;
};

// Behaves just like its base, and the result passed in still decides the outcome. The separate
// type exists so that the error log, which names the type of the failed command, can be told apart
// from the other steps.
class FailingStep : public ScriptedCommand {
public:
    using ScriptedCommand::ScriptedCommand;
};

// Counting the calls, not just noting one, reveals a command that completes twice. The sender is a
// plain pointer that owns nothing and is meant for comparing identity.
struct Outcome {
    int calls = 0;
    bool result = false;
    ICommand* sender = nullptr;
};

// The handler keeps a reference to the outcome, so the outcome must live as long as the command
// can still complete.
ICommand::CompletedHandler Record(Outcome& outcome) {
    return [&outcome](ICommand& command, bool result) {
        ++outcome.calls;
        outcome.result = result;
        outcome.sender = &command;
    };
}

// Execute only hands the completion callback to the action. The command stays incomplete until
// that callback is called, and the false given to it reaches the handler unchanged.
TEST(ActionCommand, CompletesWithTheResultHandedToItsCallback) {
    std::function<void(bool)> done;
    auto command =
        std::make_shared<ActionCommand>([&done](std::function<void(bool)> complete) { done = complete; });
    Outcome outcome;
    command->AddCompleted(Record(outcome));

    command->Execute();
    EXPECT_FALSE(command->IsCompleted());
    done(false);

    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.sender, command.get());
}

// With no action there is nobody to call the completion callback, so whoever waits for such a
// command waits forever.
TEST(ActionCommand, WithoutAnActionNeverCompletes) {
    auto command = std::make_shared<ActionCommand>();
    Outcome outcome;
    command->AddCompleted(Record(outcome));
    command->Execute();
    EXPECT_FALSE(command->IsCompleted());
    EXPECT_EQ(outcome.calls, 0);
}

// The stored callback outlives the command here, so it may neither assume that the command still
// exists nor reach it without checking.
TEST(ActionCommand, LateCompletionAfterTheCommandDiedIsIgnored) {
    std::function<void(bool)> done;
    auto command =
        std::make_shared<ActionCommand>([&done](std::function<void(bool)> complete) { done = complete; });
    command->Execute();
    command.reset();
    done(true);  // must not touch freed memory (checked under the sanitizers)
    SUCCEED();
}

// Completion does not use handlers up: two calls of Finish give two reports. Removal needs the
// handler that was added, returns false once it is gone, and leaves the count at 2 after a third
// Finish.
TEST(AbstractCommand, HandlersStayAndAreRemovedByIdentity) {
    std::vector<std::string> journal;
    auto command = std::make_shared<ScriptedCommand>(journal, "a", true, false);
    Outcome outcome;
    ICommand::CompletedHandler handler = Record(outcome);
    command->AddCompleted(handler);
    command->Finish();
    command->Finish();
    EXPECT_EQ(outcome.calls, 2);
    EXPECT_TRUE(command->RemoveCompleted(handler));
    EXPECT_FALSE(command->RemoveCompleted(handler));
    command->Finish();
    EXPECT_EQ(outcome.calls, 2);
}

// With no command to wait for, the sequence has to report by itself, or its caller would hang.
TEST(SequenceCommand, EmptyCompletesWithTrueDuringExecute) {
    auto sequence = std::make_shared<SequenceCommand>();
    Outcome outcome;
    sequence->AddCompleted(Record(outcome));
    sequence->Execute();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
}

// The second command is not started until the first one completes, and the sequence reports only
// after the last.
TEST(SequenceCommand, RunsInOrderAndWaitsForEachCommand) {
    std::vector<std::string> journal;
    auto first = std::make_shared<ScriptedCommand>(journal, "first", true, false);
    auto second = std::make_shared<ScriptedCommand>(journal, "second", true, false);
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(first);
    sequence->Add(second);
    Outcome outcome;
    sequence->AddCompleted(Record(outcome));

    sequence->Execute();
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    first->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(outcome.calls, 0);
    second->Finish();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(sequence->IsCompleted());
}

// The false from "two" ends the run, so "three" never reaches the journal. The handler gets a
// single false and the log a single error.
TEST(SequenceCommand, StopsAtTheFirstFalseAndNamesTheFailedCommand) {
    LogCapture log;
    std::vector<std::string> journal;
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(std::make_shared<ScriptedCommand>(journal, "one", true));
    sequence->Add(std::make_shared<FailingStep>(journal, "two", false));
    sequence->Add(std::make_shared<ScriptedCommand>(journal, "three", true));
    Outcome outcome;
    sequence->AddCompleted(Record(outcome));

    sequence->Execute();

    EXPECT_EQ(journal, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result);
    // The text holds the full type name with its namespaces, so moving or renaming FailingStep
    // means changing it too.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Error on execute command skrivo::(anonymous namespace)::FailingStep. Sequence command failed."))
        << (log.Entries().empty() ? std::string("no log") : log.Entries().front().line);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The handler drops the last outside owner while Execute is still on the stack, so the sequence
// has to stay alive until its own call has finished.
TEST(SequenceCommand, MayBeDroppedByItsOwnCompletionHandler) {
    std::vector<std::string> journal;
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(std::make_shared<ScriptedCommand>(journal, "one", true));
    sequence->Add(std::make_shared<ScriptedCommand>(journal, "two", true));
    // A pointer to the owner is captured, not a copy of it: a copy inside the handler would keep
    // the sequence alive and defeat the test.
    std::shared_ptr<SequenceCommand>* owner = &sequence;
    bool completed = false;
    sequence->AddCompleted([owner, &completed](ICommand&, bool) {
        completed = true;
        owner->reset();
    });
    std::shared_ptr<SequenceCommand> running = sequence;
    running.reset();  // only `sequence` owns it now
    sequence->Execute();
    EXPECT_TRUE(completed);
    EXPECT_EQ(sequence, nullptr);
}

// Both commands start at once, and they finish in reverse order here to show that the group counts
// completions and does not just wait for the last one added.
TEST(ParallelCommand, CompletesWhenAllHaveCompleted) {
    std::vector<std::string> journal;
    auto a = std::make_shared<ScriptedCommand>(journal, "a", true, false);
    auto b = std::make_shared<ScriptedCommand>(journal, "b", true, false);
    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(a);
    parallel->Add(b);
    Outcome outcome;
    parallel->AddCompleted(Record(outcome));

    parallel->Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    b->Finish();
    EXPECT_EQ(outcome.calls, 0);
    a->Finish();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
}

// Children that complete inside Execute are the delicate case: the first is done before the second
// has started, yet the group must report once and not after each child.
TEST(ParallelCommand, ImmediateAndEmptyGroupsCompleteDuringExecute) {
    std::vector<std::string> journal;
    auto empty = std::make_shared<ParallelCommand>();
    Outcome emptyOutcome;
    empty->AddCompleted(Record(emptyOutcome));
    empty->Execute();
    EXPECT_EQ(emptyOutcome.calls, 1);
    EXPECT_TRUE(emptyOutcome.result);

    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(std::make_shared<ScriptedCommand>(journal, "a", true));
    parallel->Add(std::make_shared<ScriptedCommand>(journal, "b", true));
    Outcome outcome;
    parallel->AddCompleted(Record(outcome));
    parallel->Execute();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
}

// The group reports each failure as it comes: "bad" gives the first false, the success of "ok"
// gives no report, and "worse" gives the second false. One failure thus rules out a later true,
// and handlers must be ready for more than one call.
TEST(ParallelCommand, EveryFailureCompletesWithFalseAndTheGroupNeverTurnsTrue) {
    LogCapture log;
    std::vector<std::string> journal;
    auto ok = std::make_shared<ScriptedCommand>(journal, "ok", true, false);
    auto bad = std::make_shared<FailingStep>(journal, "bad", false, false);
    auto worse = std::make_shared<FailingStep>(journal, "worse", false, false);
    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(bad);
    parallel->Add(ok);
    parallel->Add(worse);
    std::vector<bool> results;
    parallel->AddCompleted([&results](ICommand&, bool result) { results.push_back(result); });

    parallel->Execute();
    bad->Finish();
    ok->Finish();
    worse->Finish();
    bad->Finish();  // no longer listened to

    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "FailingStep. Parallel command failed."));
}

TEST(CustomMacroCommandsFactory, CreatesByTypeThroughTheBoundFactories) {
    platform::Container container;
    container.BindFactory<SequenceCommand>();
    container.BindFactory<ParallelCommand>();
    container.Bind<MacroCommandsFactory, CustomMacroCommandsFactory>().AsSingle();
    auto factory = container.Resolve<MacroCommandsFactory>();

    auto sequence = factory->Create(MacroCommandType::Sequence);
    auto parallel = factory->Create(MacroCommandType::Parallel);
    EXPECT_NE(dynamic_cast<SequenceCommand*>(sequence.get()), nullptr);
    EXPECT_NE(dynamic_cast<ParallelCommand*>(parallel.get()), nullptr);
    // Each call makes a new command, so groups built by different callers do not share their
    // children.
    EXPECT_NE(factory->Create(MacroCommandType::Sequence), sequence);
    // A value outside the handled types gives null, not an exception, so callers with an unchecked
    // value have to test the result.
    EXPECT_EQ(factory->Create(static_cast<MacroCommandType>(7)), nullptr);
}

// Each GetWaiter call makes a fresh command that completes at once. Without a command it returns
// null, which the controller has to tolerate.
class OrderedWaiter : public IWaiter, public IOrder {
public:
    OrderedWaiter(std::vector<std::string>& journal, std::string name, int order, bool hasCommand = true)
        : m_journal(journal), m_name(std::move(name)), m_order(order), m_hasCommand(hasCommand) {}
    int Order() const override { return m_order; }
    std::shared_ptr<AbstractCommand> GetWaiter() override {
        if (!m_hasCommand) {
            return nullptr;
        }
        return std::make_shared<ScriptedCommand>(m_journal, m_name, true);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    int m_order;
    bool m_hasCommand;
};

// Gives no order of its own, to show where the controller places such a waiter.
class UnorderedWaiter : public Waiting {
public:
    explicit UnorderedWaiter(std::vector<std::string>& journal) : m_journal(journal) {}
    std::shared_ptr<AbstractCommand> GetWaiter() override {
        return std::make_shared<ScriptedCommand>(m_journal, "unordered", true);
    }

private:
    std::vector<std::string>& m_journal;
};

// The waiters are passed out of order on purpose. Sorted, they run as -1, the unordered one, then
// 5, so a missing order ranks between -1 and 5, as 0 would. The waiter at -3 returns null and is
// left out without stopping the others.
TEST(WaitersController, BuildsOneSequenceSortedByOrderAndReusesIt) {
    LogCapture log;
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<IWaiter>> waiters{std::make_shared<OrderedWaiter>(journal, "late", 5),
                                                  std::make_shared<UnorderedWaiter>(journal),
                                                  std::make_shared<OrderedWaiter>(journal, "none", -3, false),
                                                  std::make_shared<OrderedWaiter>(journal, "early", -1)};
    // The last argument turns auto-start off, so the first request below has to build the
    // sequence. The factory is made without a container and must still create groups.
    WaitersController controller(std::make_shared<CustomMacroCommandsFactory>(), waiters, false);

    auto loader = controller.GetWaitersLoader();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Return existing waiter"));
    EXPECT_EQ(controller.GetWaitersLoader(), loader);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Return existing waiter"));

    EXPECT_TRUE(journal.empty()) << "built, not executed";
    Outcome outcome;
    loader->AddCompleted(Record(outcome));
    loader->Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "unordered", "late"}));
    EXPECT_TRUE(outcome.result);
}

// Each round uses a new container, so the single controller of one round is not reused in the
// next. The log capture starts before Resolve, because with auto-start the sequence is built
// there.
TEST(WaitersController, InjectionHonoursTheAutoStartSwitch) {
    for (bool autoStart : {true, false}) {
        LogCapture log;
        platform::Container container;
        container.Bind<MacroCommandsFactory, CustomMacroCommandsFactory>().AsSingle();
        container.Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromValue(autoStart);
        container.Bind<IWaitersController, WaitersController>().AsSingle();

        auto controller = container.Resolve<IWaitersController>();
        auto loader = controller->GetWaitersLoader();
        // Built at injection when auto-starting, so the first request already reuses it.
        EXPECT_EQ(log.Contains(LogLevel::Info, "Return existing waiter"), autoStart) << autoStart;
        // Even with auto-start the loader accepts a handler here and reports to it when executed.
        Outcome outcome;
        loader->AddCompleted(Record(outcome));
        loader->Execute();
        EXPECT_TRUE(outcome.result) << "no waiters: an empty sequence";
    }
}

}  // namespace
}  // namespace skrivo
