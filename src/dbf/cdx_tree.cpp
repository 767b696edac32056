#include "dbf/cdx_tree.h"

#include <algorithm>
#include <unordered_set>

#include "dbf/cdx_error.h"

namespace vyr::dbf {

namespace {

// Deeper trees cannot exist in a 4 GB file; a longer descent means a loop.
constexpr int kMaxDepth = 32;

bool entryLess(std::string_view ka, std::uint32_t ra, std::string_view kb, std::uint32_t rb) {
    int c = ka.compare(kb);
    return c < 0 || (c == 0 && ra < rb);
}

int lastIndex(const CdxNode& n) { return n.count() - 1; }

void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// The first index of 'node' whose entry is not before the target.
template <class Before>
int partition(const CdxNode& node, Before before) {
    int lo = 0;
    int hi = node.count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (before(node.key(mid), node.recnos[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool combinedFits(const CdxNode& a, const CdxNode& b) {
    if (!a.leaf) return (a.count() + b.count()) * (a.keyLen + 8) <= kCdxInteriorSpace;
    if (a.count() == 0 || b.count() == 0) return cdxFits(a) && cdxFits(b);
    const int stored = a.storedBytes + b.storedBytes - cdxStoredBytes({}, b.key(0), a.fill) +
                       cdxStoredBytes(a.key(lastIndex(a)), b.key(0), a.fill);
    const int holding = cdxLeafBits(a.keyLen, std::max(a.maxRecno, b.maxRecno)).holding;
    return (a.count() + b.count()) * holding + stored <= kCdxLeafSpace;
}

bool underfull(const CdxNode& n) {
    return cdxUsedBytes(n) < (n.leaf ? kCdxLeafSpace : kCdxInteriorSpace) / 4;
}

// Where to split an overfull leaf so that both halves fit, as near the middle
// as possible.
int leafSplitPoint(const CdxNode& n) {
    const int count = n.count();
    std::vector<int> stored(count);
    std::vector<int> prefixStored(count + 1, 0);
    std::vector<std::uint32_t> prefixMax(count + 1, 0);
    std::vector<std::uint32_t> suffixMax(count + 1, 0);
    for (int i = 0; i < count; ++i) {
        stored[i] = cdxStoredBytes(i > 0 ? n.key(i - 1) : std::string_view(), n.key(i), n.fill);
        prefixStored[i + 1] = prefixStored[i] + stored[i];
        prefixMax[i + 1] = std::max(prefixMax[i], n.recnos[i]);
    }
    for (int i = count - 1; i >= 0; --i) suffixMax[i] = std::max(suffixMax[i + 1], n.recnos[i]);
    auto fits = [&](int k) {
        const int left = k * cdxLeafBits(n.keyLen, prefixMax[k]).holding + prefixStored[k];
        const int right = (count - k) * cdxLeafBits(n.keyLen, suffixMax[k]).holding +
                          (prefixStored[count] - prefixStored[k]) - stored[k] +
                          cdxStoredBytes({}, n.key(k), n.fill);
        return left <= kCdxLeafSpace && right <= kCdxLeafSpace;
    };
    const int mid = count / 2;
    for (int d = 0; d < count; ++d) {
        if (mid - d >= 1 && fits(mid - d)) return mid - d;
        if (mid + d < count && mid + d >= 1 && fits(mid + d)) return mid + d;
    }
    return mid;
}

}  // namespace

CdxTree::CdxTree(CdxPager& pager, std::uint32_t rootOffset, std::uint32_t root, int keyLen,
                 char fill)
    : pager_(pager), rootOffset_(rootOffset), root_(root), keyLen_(keyLen), fill_(fill) {}

void CdxTree::reload(std::uint32_t root) {
    root_ = root;
    count_ = -1;
}

void CdxTree::corrupt(const std::string& what) const { throwCdxCorrupt(pager_.fileName(), what); }

template <class Before>
std::uint32_t CdxTree::descend(Before before, Path& path) {
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("tree deeper than " + std::to_string(kMaxDepth) + " levels");
        auto node = pager_.node(offset, keyLen_, fill_);
        if (node->leaf) return offset;
        int i = std::min(partition(*node, before), lastIndex(*node));
        path.push_back({offset, i});
        offset = node->children[i];
    }
}

std::uint32_t CdxTree::edgeLeaf(bool last) {
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("tree deeper than " + std::to_string(kMaxDepth) + " levels");
        auto node = pager_.node(offset, keyLen_, fill_);
        if (node->leaf) return offset;
        offset = node->children[last ? lastIndex(*node) : 0];
    }
}

std::shared_ptr<const CdxNode> CdxTree::nextLeaf(const CdxNode& from, bool forward) {
    // Each step checks the back link and the key order across the boundary,
    // so a damaged chain (a loop included) is reported, never followed forever.
    const bool haveEdge = from.count() > 0;
    const int edge = forward ? lastIndex(from) : 0;
    const std::string edgeKey = haveEdge ? std::string(from.key(edge)) : std::string();
    const std::uint32_t edgeRecno = haveEdge ? from.recnos[edge] : 0;
    std::uint32_t previous = from.self;
    std::uint32_t offset = forward ? from.right : from.left;
    for (std::uint64_t guard = pager_.fileEnd() / kCdxPageSize; offset != kCdxNoPage; --guard) {
        if (guard == 0) corrupt("loop in the sibling chain of the leaves");
        auto node = pager_.node(offset, keyLen_, fill_);
        if (!node->leaf || (forward ? node->left : node->right) != previous)
            corrupt("broken sibling chain at offset " + std::to_string(offset));
        if (node->count() > 0) {
            const int near = forward ? 0 : lastIndex(*node);
            if (haveEdge &&
                (forward ? !entryLess(edgeKey, edgeRecno, node->key(near), node->recnos[near])
                         : !entryLess(node->key(near), node->recnos[near], edgeKey, edgeRecno)))
                corrupt("keys out of order across leaves at offset " + std::to_string(offset));
            return node;
        }
        previous = offset;
        offset = forward ? node->right : node->left;
    }
    return nullptr;
}

void CdxTree::normalise(Position& p) {
    if (p.leaf && p.pos >= p.leaf->count()) {
        p.leaf = nextLeaf(*p.leaf, true);
        p.pos = 0;
    }
}

template <class Before>
CdxTree::Position CdxTree::seek(Before before) {
    Path path;
    Position p;
    p.leaf = pager_.node(descend(before, path), keyLen_, fill_);
    p.pos = partition(*p.leaf, before);
    normalise(p);
    return p;
}

double CdxTree::rank(std::string_view key, std::uint32_t recno) {
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    Path path;
    auto leaf = pager_.node(descend(before, path), keyLen_, fill_);
    double fraction = 0;
    double scale = 1;
    for (const Step& s : path) {
        const int n = pager_.node(s.offset, keyLen_, fill_)->count();
        if (n == 0) break;
        fraction += scale * s.index / n;
        scale /= n;
    }
    if (leaf->count() > 0) fraction += scale * partition(*leaf, before) / leaf->count();
    return std::min(fraction, 1.0);
}

CdxTree::Position CdxTree::atRank(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("tree deeper than " + std::to_string(kMaxDepth) + " levels");
        auto node = pager_.node(offset, keyLen_, fill_);
        const int n = node->count();
        const int i = n == 0 ? 0 : std::min(int(fraction * n), n - 1);
        if (node->leaf) {
            if (n == 0) return last();
            Position p{node, i};
            return p;
        }
        if (n == 0) return last();
        fraction = fraction * n - i;
        offset = node->children[i];
    }
}

std::uint64_t CdxTree::estimatedCount() {
    if (count_ >= 0) return std::uint64_t(count_);
    std::uint64_t estimate = 1;
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("tree deeper than " + std::to_string(kMaxDepth) + " levels");
        auto node = pager_.node(offset, keyLen_, fill_);
        const int n = node->count();
        if (node->leaf || n == 0) return estimate * std::uint64_t(n);
        estimate *= std::uint64_t(n);
        offset = node->children[n / 2];
    }
}

CdxTree::Position CdxTree::first() {
    Position p{pager_.node(edgeLeaf(false), keyLen_, fill_), 0};
    normalise(p);
    return p;
}

CdxTree::Position CdxTree::last() {
    Position p{pager_.node(edgeLeaf(true), keyLen_, fill_), 0};
    if (p.leaf->count() == 0) {
        p.leaf = nextLeaf(*p.leaf, false);
        if (!p.leaf) return p;
    }
    p.pos = lastIndex(*p.leaf);
    return p;
}

CdxTree::Position CdxTree::seekPrefix(std::string_view prefix, bool above) {
    if (prefix.size() > std::size_t(keyLen_)) prefix = prefix.substr(0, keyLen_);
    return seek([&](std::string_view key, std::uint32_t) {
        int c = key.substr(0, prefix.size()).compare(prefix);
        return above ? c <= 0 : c < 0;
    });
}

CdxTree::Position CdxTree::seekEntry(std::string_view key, std::uint32_t recno) {
    return seek([&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); });
}

bool CdxTree::step(Position& p, bool forward) {
    if (!p.leaf) return false;
    if (forward ? p.pos + 1 < p.leaf->count() : p.pos > 0) {
        p.pos += forward ? 1 : -1;
        return true;
    }
    p.leaf = nextLeaf(*p.leaf, forward);
    p.pos = p.leaf && !forward ? lastIndex(*p.leaf) : 0;
    return p.leaf != nullptr;
}

std::uint64_t CdxTree::count() {
    if (count_ >= 0) return std::uint64_t(count_);
    std::uint64_t n = 0;
    for (auto leaf = pager_.node(edgeLeaf(false), keyLen_, fill_); leaf;
         leaf = nextLeaf(*leaf, true))
        n += leaf->count();
    count_ = std::int64_t(n);
    return n;
}

bool CdxTree::insert(std::string_view key, std::uint32_t recno) {
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    Path path;
    const std::uint32_t offset = descend(before, path);
    int pos;
    {
        auto leaf = pager_.node(offset, keyLen_, fill_);
        pos = partition(*leaf, before);
        if (pos < leaf->count() && leaf->key(pos) == key && leaf->recnos[pos] == recno)
            return false;
    }
    auto leaf = writable(offset);
    cdxInsertEntry(*leaf, pos, key, recno);
    pager_.markDirty(leaf);
    if (count_ >= 0) ++count_;
    const bool atEnd = pos == lastIndex(*leaf) && leaf->right == kCdxNoPage;
    fixUp(path, std::move(leaf), atEnd);
    return true;
}

bool CdxTree::remove(std::string_view key, std::uint32_t recno) {
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    Path path;
    const std::uint32_t offset = descend(before, path);
    int pos;
    {
        auto leaf = pager_.node(offset, keyLen_, fill_);
        pos = partition(*leaf, before);
        if (pos >= leaf->count() || leaf->key(pos) != key || leaf->recnos[pos] != recno)
            return false;
    }
    auto leaf = writable(offset);
    cdxEraseEntry(*leaf, pos);
    pager_.markDirty(leaf);
    if (count_ > 0) --count_;
    fixUp(path, std::move(leaf), false);
    return true;
}

void CdxTree::fixUp(Path& path, std::shared_ptr<CdxNode> node, bool atEnd) {
    while (!path.empty()) {
        const Step step = path.back();
        path.pop_back();
        auto parent = writable(step.offset);
        const int i = step.index;
        if (i >= parent->count() || parent->children[i] != node->self)
            corrupt("node at offset " + std::to_string(step.offset) + " lost its child");
        bool parentAtEnd = false;
        if (node->count() == 0) {
            unlink(*node);
            pager_.release(node->self);
            cdxEraseEntry(*parent, i);
        } else if (!cdxFits(*node)) {
            auto right = split(node, atEnd);
            cdxSetEntry(*parent, i, node->key(lastIndex(*node)), node->recnos.back());
            cdxInsertEntry(*parent, i + 1, right->key(lastIndex(*right)), right->recnos.back(),
                           right->self);
            parentAtEnd = i + 1 == lastIndex(*parent) && parent->right == kCdxNoPage;
        } else if (underfull(*node) && merge(*parent, i, node)) {
        } else if (parent->key(i) != node->key(lastIndex(*node)) ||
                   parent->recnos[i] != node->recnos.back()) {
            cdxSetEntry(*parent, i, node->key(lastIndex(*node)), node->recnos.back());
        } else {
            return;
        }
        pager_.markDirty(parent);
        node = std::move(parent);
        atEnd = parentAtEnd;
    }
    fixRoot(std::move(node), atEnd);
}

void CdxTree::fixRoot(std::shared_ptr<CdxNode> node, bool atEnd) {
    if (!cdxFits(*node)) {
        auto right = split(node, atEnd);
        auto top = pager_.newNode(false, keyLen_, fill_);
        node->root = false;
        top->root = true;
        cdxInsertEntry(*top, 0, node->key(lastIndex(*node)), node->recnos.back(), node->self);
        cdxInsertEntry(*top, 1, right->key(lastIndex(*right)), right->recnos.back(), right->self);
        pager_.markDirty(node);
        setRoot(top->self);
        return;
    }
    // A root with a single child gives the tree one level less.
    while (!node->leaf && node->count() == 1) {
        const std::uint32_t old = node->self;
        node = writable(node->children[0]);
        node->root = true;
        node->left = node->right = kCdxNoPage;
        pager_.markDirty(node);
        pager_.release(old);
        setRoot(node->self);
    }
    if (!node->leaf && node->count() == 0) {
        node->leaf = true;
        node->children.clear();
        cdxRecount(*node);
        pager_.markDirty(node);
    }
}

std::shared_ptr<CdxNode> CdxTree::split(const std::shared_ptr<CdxNode>& node, bool atEnd) {
    // Appends at the right edge leave the full page as it is and start a new
    // one, so a growing table fills its pages instead of halving them.
    const int count = node->count();
    const int k = atEnd ? count - 1 : node->leaf ? leafSplitPoint(*node) : count / 2;
    auto right = pager_.newNode(node->leaf, keyLen_, fill_);
    cdxMoveTail(*node, k, *right);
    right->right = node->right;
    right->left = node->self;
    if (node->right != kCdxNoPage) {
        auto after = writable(node->right);
        after->left = right->self;
        pager_.markDirty(after);
    }
    node->right = right->self;
    pager_.markDirty(node);
    pager_.markDirty(right);
    return right;
}

bool CdxTree::merge(CdxNode& parent, int index, const std::shared_ptr<CdxNode>& node) {
    if (index > 0) {
        auto left = writable(parent.children[index - 1]);
        if (left->right != node->self)
            corrupt("broken sibling chain at offset " + std::to_string(left->self));
        if (combinedFits(*left, *node)) {
            absorb(left, node);
            cdxSetEntry(parent, index - 1, left->key(lastIndex(*left)), left->recnos.back());
            cdxEraseEntry(parent, index);
            return true;
        }
    }
    if (index + 1 < parent.count()) {
        auto right = writable(parent.children[index + 1]);
        if (node->right != right->self)
            corrupt("broken sibling chain at offset " + std::to_string(node->self));
        if (combinedFits(*node, *right)) {
            absorb(node, right);
            cdxSetEntry(parent, index, node->key(lastIndex(*node)), node->recnos.back());
            cdxEraseEntry(parent, index + 1);
            return true;
        }
    }
    return false;
}

void CdxTree::absorb(const std::shared_ptr<CdxNode>& into, const std::shared_ptr<CdxNode>& from) {
    cdxMoveTail(*from, 0, *into);
    into->right = from->right;
    if (from->right != kCdxNoPage) {
        auto after = writable(from->right);
        after->left = into->self;
        pager_.markDirty(after);
    }
    pager_.markDirty(into);
    pager_.release(from->self);
}

void CdxTree::unlink(const CdxNode& node) {
    if (node.left != kCdxNoPage) {
        auto left = writable(node.left);
        left->right = node.right;
        pager_.markDirty(left);
    }
    if (node.right != kCdxNoPage) {
        auto right = writable(node.right);
        right->left = node.left;
        pager_.markDirty(right);
    }
}

void CdxTree::setRoot(std::uint32_t root) {
    root_ = root;
    if (rootOffset_ == 0) {
        pager_.setDirectoryRoot(root);
        return;
    }
    char p[4];
    putLe32(p, root);
    pager_.file().writeAt(rootOffset_, std::string_view(p, 4));
    pager_.noteChange();
}

std::vector<std::uint32_t> CdxTree::pages() {
    std::vector<std::uint32_t> all;
    std::unordered_set<std::uint32_t> seen;
    std::vector<std::uint32_t> level{root_};
    const std::uint64_t limit = pager_.fileEnd() / kCdxPageSize;
    for (int depth = 0; !level.empty(); ++depth) {
        if (depth > kMaxDepth) corrupt("tree deeper than " + std::to_string(kMaxDepth) + " levels");
        for (auto offset : level) {
            pager_.checkPage(offset, "node pointer");
            if (!seen.insert(offset).second || seen.size() > limit)
                corrupt("page at offset " + std::to_string(offset) + " used twice in one tree");
            all.push_back(offset);
        }
        if (pager_.node(level[0], keyLen_, fill_)->leaf) break;
        std::vector<std::uint32_t> below;
        for (auto offset : level) {
            auto node = pager_.node(offset, keyLen_, fill_);
            if (node->leaf) corrupt("leaf and interior nodes mixed on one level");
            below.insert(below.end(), node->children.begin(), node->children.end());
        }
        level = std::move(below);
    }
    return all;
}

namespace {

// Writes a tree from entries arriving in order, holding one node a level:
// a node is written once the next node of its level exists (its right
// neighbour), and its last entry then goes up into the level above. Pages
// come from the end of the file in the order nodes are started.
class TreeWriter {
public:
    TreeWriter(CdxPager& pager, int keyLen, char fill)
        : pager_(pager),
          keyLen_(keyLen),
          fill_(fill),
          capacity_(kCdxInteriorSpace / (keyLen + 8)) {}

    void addLeafEntry(std::string_view key, std::uint32_t recno) {
        if (levels_.empty()) levels_.push_back(start(true, kCdxNoPage));
        CdxNode& leaf = levels_[0];
        // The same packing as inserting one by one: as many entries as fit.
        if (leaf.count() > 0) {
            const int s = cdxStoredBytes(leaf.key(lastIndex(leaf)), key, fill_);
            const int holding = cdxLeafBits(keyLen_, std::max(leaf.maxRecno, recno)).holding;
            if ((leaf.count() + 1) * holding + leaf.storedBytes + s > kCdxLeafSpace) advance(0);
        }
        cdxInsertEntry(levels_[0], levels_[0].count(), key, recno);
    }

    // Writes the last node of every level and answers the root.
    std::uint32_t finish() {
        for (std::size_t level = 0;; ++level) {
            CdxNode& node = levels_[level];
            if (level + 1 == levels_.size() && node.left == kCdxNoPage) {
                node.root = true;
                write(node);
                break;
            }
            write(node);
            goUp(level, node);
        }
        flushBuffer();
        return levels_.back().self;
    }

private:
    CdxNode start(bool leaf, std::uint32_t left) {
        CdxNode node;
        node.self = pager_.allocateAtEnd(1);
        node.leaf = leaf;
        node.left = left;
        node.keyLen = keyLen_;
        node.fill = fill_;
        return node;
    }

    // The node of 'level' is full: it is written with its new right
    // neighbour, which takes its place.
    void advance(std::size_t level) {
        CdxNode next = start(level == 0, levels_[level].self);
        levels_[level].right = next.self;
        write(levels_[level]);
        goUp(level, levels_[level]);
        levels_[level] = std::move(next);
    }

    void goUp(std::size_t level, const CdxNode& done) {
        // Copied first: growing the levels may move 'done'.
        const std::string last(done.key(lastIndex(done)));
        const std::uint32_t recno = done.recnos.back();
        const std::uint32_t page = done.self;
        if (level + 1 == levels_.size()) levels_.push_back(start(false, kCdxNoPage));
        if (levels_[level + 1].count() == capacity_) advance(level + 1);
        CdxNode& parent = levels_[level + 1];
        cdxInsertEntry(parent, parent.count(), last, recno, page);
    }

    // Neighbouring pages go out in one write.
    void write(const CdxNode& node) {
        if (!buffer_.empty() && node.self != bufferStart_ + buffer_.size()) flushBuffer();
        if (buffer_.empty()) bufferStart_ = node.self;
        buffer_ += cdxEncode(node);
        if (buffer_.size() >= 256 * kCdxPageSize) flushBuffer();
    }
    void flushBuffer() {
        if (buffer_.empty()) return;
        pager_.file().writeAt(bufferStart_, buffer_);
        buffer_.clear();
    }

    CdxPager& pager_;
    int keyLen_;
    char fill_;
    int capacity_;
    std::vector<CdxNode> levels_;  // the node being filled, by level (0: leaves)
    std::string buffer_;
    std::uint64_t bufferStart_ = 0;
};

}  // namespace

std::uint32_t CdxTree::build(CdxPager& pager, const KeySource& entries, int keyLen, char fill) {
    pager.noteChange();
    std::string_view key;
    std::uint32_t recno = 0;
    if (!entries(key, recno)) {
        auto root = pager.newNode(true, keyLen, fill);
        root->root = true;
        return root->self;
    }
    TreeWriter writer(pager, keyLen, fill);
    do {
        writer.addLeafEntry(key, recno);
    } while (entries(key, recno));
    return writer.finish();
}

}  // namespace vyr::dbf
