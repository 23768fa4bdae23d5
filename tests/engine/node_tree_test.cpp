// The node tree: lifecycle order, paths, freeing, deferred work, safe references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ManualClock.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

namespace {

// Writes every callback into a shared log as "<event>:<name>".
class LoggingNode : public Node {
  public:
    // Keeps a reference to the log, so the log must live longer than the node.
    LoggingNode(std::string name, std::vector<std::string>& log) : Node(std::move(name)), _log(log) {}

  protected:
    void enter_tree() override { _log.push_back("enter:" + name()); }
    void ready() override { _log.push_back("ready:" + name()); }
    void exit_tree() override { _log.push_back("exit:" + name()); }
    void process(double) override { _log.push_back("process:" + name()); }

  private:
    std::vector<std::string>& _log;
};

class NodeTreeTest : public ::testing::Test {
  protected:
    // The log outlives the tree: nodes still log their exit when the tree goes.
    std::vector<std::string> log;
    // Declared before the tree, which is given its address, and so destroyed after it.
    ManualClock clock;
    SceneTree tree{&clock};

    // The node starts out detached and owned by the caller. Nothing is logged until it is moved
    // into a tree that is running.
    std::unique_ptr<LoggingNode> make(const std::string& name) {
        return std::make_unique<LoggingNode>(name, log);
    }
};

TEST_F(NodeTreeTest, EnterIsTopDownReadyBottomUpExitBottomUp) {
    auto parent = make("P");
    // add() takes ownership and returns a plain pointer, so children can be attached while the
    // whole branch is still outside the tree.
    Node* a = parent->add(make("A"));
    a->add(make("A1"));
    parent->add(make("B"));
    Node* p = tree.root().add_child(std::move(parent));

    // All enter calls come before the first ready call. Since ready goes from the leaves upwards,
    // a node can rely on its children being ready when its own turn comes.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:P", "enter:A", "enter:A1", "enter:B", "ready:A1",
                                             "ready:A", "ready:B", "ready:P"}));
    log.clear();
    // Ownership comes back to the caller with the branch intact. Dropping the result would destroy
    // the nodes that are added again below.
    auto removed = tree.root().remove_child(p);
    ASSERT_NE(removed, nullptr);
    // This is the enter order exactly reversed, so a node's children have left before it does.
    EXPECT_EQ(log, (std::vector<std::string>{"exit:B", "exit:A1", "exit:A", "exit:P"}));

    // Ready runs only once, on the first entry.
    log.clear();
    tree.root().add_child(std::move(removed));
    EXPECT_EQ(log, (std::vector<std::string>{"enter:P", "enter:A", "enter:A1", "enter:B"}));
}

TEST_F(NodeTreeTest, ProcessRunsInTreeOrderAndCanBeSwitchedOff) {
    Node* a = tree.root().add(make("A"));
    a->add(make("A1"));
    Node* b = tree.root().add(make("B"));
    log.clear();
    tree.process_frame(1.0 / 60.0);
    // A parent runs before its children, and a whole branch finishes before the next sibling
    // starts: A1 comes before B.
    EXPECT_EQ(log, (std::vector<std::string>{"process:A", "process:A1", "process:B"}));

    log.clear();
    b->set_process(false);
    a->set_process(false);
    tree.process_frame(1.0 / 60.0);
    // Switching a node off leaves its children running.
    EXPECT_EQ(log, (std::vector<std::string>{"process:A1"}));
}

TEST_F(NodeTreeTest, AbsolutePathsFindGlobalsAndMissingNodesGiveNull) {
    tree.add_global(std::make_unique<Node>("AudioManager"));
    Node* scene = tree.set_main_scene(std::make_unique<Node>("Main"));
    Node* canvas = scene->make_child<Node>("DuelCanvas");
    canvas->make_child<Node>("ArenaView");

    // A path with a leading slash is resolved from the top of the tree, so it doesn't matter which
    // node is asked.
    EXPECT_EQ(scene->get_node("/root/AudioManager"), tree.root().find_child("AudioManager"));
    EXPECT_EQ(tree.get_node("/root/Main/DuelCanvas/ArenaView"), scene->find_descendant("ArenaView"));
    // Two dots lead from DuelCanvas up to Main, and the path then comes back down through
    // DuelCanvas by name.
    EXPECT_EQ(canvas->get_node("../DuelCanvas/ArenaView"), canvas->find_child("ArenaView"));
    EXPECT_EQ(tree.get_node("/root/Nothing"), nullptr);
    // The first part of an absolute path must name the root, so Main isn't found under another
    // prefix.
    EXPECT_EQ(tree.get_node("/elsewhere/Main"), nullptr);
    // ArenaView exists but has no such child. A path that matches only in part gives null, not the
    // last node reached.
    EXPECT_EQ(canvas->get_node("ArenaView/Deeper"), nullptr);
    EXPECT_EQ(canvas->find_descendant("ArenaView")->path(), "/root/Main/DuelCanvas/ArenaView");
    // The global is set up before the scene.
    EXPECT_EQ(tree.root().child(0)->name(), "AudioManager");
}

// Freeing has two steps: the node leaves the tree immediately, and its memory goes later. A screen
// can therefore replace an overlay within one frame without the old one being found under the
// shared name.
TEST_F(NodeTreeTest, QueueFreeLeavesAtOnceSoASameNamedReplacementIsFound) {
    Node* canvas = tree.root().make_child<Node>("DuelCanvas");
    Node* old_overlay = canvas->add(make("BattleOverlay"));
    NodeRef<Node> old_ref(old_overlay);
    log.clear();

    old_overlay->queue_free();
    EXPECT_EQ(log, (std::vector<std::string>{"exit:BattleOverlay"}));
    EXPECT_EQ(canvas->find_child("BattleOverlay"), nullptr);
    EXPECT_FALSE(old_ref);  // gone for the game at once

    Node* replacement = canvas->make_child<Node>("BattleOverlay");
    EXPECT_EQ(canvas->find_child("BattleOverlay"), replacement);
    EXPECT_EQ(canvas->child_count(), 1u);

    // Finishes the delayed deletion. It has to go by the node itself, as deletion by name would
    // remove the replacement.
    tree.process_frame(0.016);
    EXPECT_EQ(canvas->find_child("BattleOverlay"), replacement);
    // A second free of the same node is harmless.
    replacement->queue_free();
    replacement->queue_free();
    tree.process_frame(0.016);
    EXPECT_EQ(canvas->child_count(), 0u);
}

TEST_F(NodeTreeTest, FreedNodeIsNotProcessedThatFrame) {
    // A node freed by an earlier node's process is not processed afterwards.
    struct Freer : Node {
        NodeRef<Node> victim;
        void process(double) override {
            // The reference turns false once the victim is freed, so a later frame would skip the
            // call instead of using a dead pointer.
            if (victim)
                victim->queue_free();
        }
    };
    // Added before the victim, so tree order makes it run first. The other way round, the victim
    // would already have been processed when it was freed.
    auto* freer = tree.root().make_child<Freer>();
    Node* victim = tree.root().add(make("Victim"));
    freer->victim = NodeRef<Node>(victim);
    log.clear();
    tree.process_frame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"exit:Victim"}));
}

// Deferred calls wait in a queue and run in the order they were made. A call made through a node
// is dropped with that node, so b is missing from the result, while a call made on the tree has no
// such owner.
TEST_F(NodeTreeTest, DeferredCallsRunAtFrameEndAndSkipFreedNodes) {
    Node* a = tree.root().make_child<Node>("A");
    Node* b = tree.root().make_child<Node>("B");
    std::vector<std::string> calls;
    a->call_deferred([&] { calls.push_back("a"); });
    b->call_deferred([&] { calls.push_back("b"); });
    tree.call_deferred([&] { calls.push_back("tree"); });
    b->queue_free();
    EXPECT_TRUE(calls.empty());
    tree.process_frame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "tree"}));
}

// The callback comes before the process calls of the next frame, hence waited before process. It
// must not run in the frame that asked for it.
TEST_F(NodeTreeTest, WaitFrameAsksDuringAFrameRunsAtTheStartOfTheNext) {
    struct Waiter : Node {
        std::vector<std::string>& log;
        bool asked = false;
        explicit Waiter(std::vector<std::string>& l) : Node("W"), log(l) {}
        void process(double) override {
            log.push_back("process");
            // Asks once only. Without the flag, each frame would queue another callback.
            if (!asked) {
                asked = true;
                wait_frame([this] { log.push_back("waited"); });
            }
        }
    };
    tree.root().make_child<Waiter>(log);
    tree.process_frame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"process"}));
    log.clear();
    tree.process_frame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"waited", "process"}));
}

TEST_F(NodeTreeTest, WaitFrameSkipsANodeFreedBeforeTheNextFrame) {
    Node* n = tree.root().make_child<Node>("Gone");
    std::vector<std::string> calls;
    n->wait_frame([&] { calls.push_back("gone"); });
    n->queue_free();
    tree.process_frame(0.016);
    // The second frame shows that the callback was dropped and not merely put off by one frame.
    tree.process_frame(0.016);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NodeTreeTest, ReferencesAndListenersOutliveTheirNodeSafely) {
    Signal<int> ping;
    int heard = 0;
    Node* n = tree.root().make_child<Node>("Listener");
    NodeRef<Node> ref(n);
    // Connecting through the node ties the listener to the node's life, so no explicit disconnect
    // is needed.
    n->listen(ping, [&](int v) { heard += v; });
    ping.emit(2);
    n->queue_free();
    tree.process_frame(0.016);
    // The listener is gone by now, so heard stays at 2. A connection left behind would make it 7.
    ping.emit(5);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(NodeTreeTest, RejectsCyclesAndNullChildren) {
    Node* a = tree.root().make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    EXPECT_EQ(a->add_child(nullptr), nullptr);
    // add_child() takes an owning pointer, so A must first be detached to get one. B is still
    // owned by A, which keeps b valid for the call.
    auto detached_a = tree.root().remove_child(a);
    // A node cannot become a child of its own descendant.
    EXPECT_EQ(b->add_child(std::move(detached_a)), nullptr);
}

TEST_F(NodeTreeTest, NotificationsReachEveryNode) {
    struct Listener : Node {
        std::vector<Notification>& seen;
        explicit Listener(std::vector<Notification>& s) : seen(s) {}
        void notification(Notification what) override { seen.push_back(what); }
    };
    std::vector<Notification> seen;
    // The second listener is a child of the first, so two entries per notification prove that it
    // travels below the root's direct children.
    tree.root().make_child<Listener>(seen)->make_child<Listener>(seen);
    tree.set_focused(false);
    tree.notify(Notification::APP_PAUSED);
    tree.set_window_size({540, 1170});
    EXPECT_EQ(seen, (std::vector<Notification>{Notification::FOCUS_OUT, Notification::FOCUS_OUT,
                                               Notification::APP_PAUSED, Notification::APP_PAUSED,
                                               Notification::WINDOW_RESIZED, Notification::WINDOW_RESIZED}));
}

// 0.25 s is 250000 microseconds, and 1500 more make 251500. The negative step changes nothing, so
// time can't run backwards. Milliseconds are cut off, not rounded: 251.5 becomes 251.
TEST(ClockTest, ManualClockStepsExactly) {
    ManualClock clock;
    clock.advance_seconds(0.25);
    clock.advance_usec(1500);
    clock.advance_seconds(-3.0);
    EXPECT_EQ(clock.ticks_usec(), 251500u);
    EXPECT_EQ(clock.ticks_msec(), 251u);
    SceneTree tree(&clock);
    // The tree reports the time of the clock it was given, which lets tests control time by
    // stepping that clock.
    EXPECT_EQ(tree.clock().ticks_msec(), 251u);
}

}  // namespace
