/*
 * Keeps a B+-tree of index entries ordered by key and then record number, in which an interior
 * entry repeats the last entry of the child it points to. Searches descend from the root to a leaf
 * and then move sideways over the links between leaves. Changes edit one leaf and walk the
 * recorded path back up, splitting, merging or unlinking nodes until a parent entry needs no
 * update or the root is reached. The pager supplies the nodes and is told which ones were edited.
 * A separate writer builds a whole tree bottom-up from entries that arrive in order.
 */
#include "dbf/cdx_tree.h"

#include <algorithm>
#include <unordered_set>

#include "dbf/cdx_error.h"
#include "runtime/codepage.h"

namespace vyr::dbf {

namespace {

// Deeper trees cannot exist in a 4 GB file; a longer descent means a loop.
constexpr int kMaxDepth = 32;

// Strict order over (key, record number) pairs, so equal keys are told apart by record: ("A", 5)
// comes before ("A", 9). An entry is not before itself, which lets a search stop exactly on an
// entry that is present.
bool entryLess(std::string_view ka, std::uint32_t ra, std::string_view kb, std::uint32_t rb) {
    const int c = cdxCompare(ka, kb);
    return c < 0 || (c == 0 && ra < rb);
}

// Gives -1 for an empty node, so code that indexes with it has to know that the node holds
// something.
int lastIndex(const CdxNode& n) { return n.count() - 1; }

// Lowest byte first, whatever the byte order of the machine: 0x00012C00 becomes 00 2C 01 00.
void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// The first index of 'node' from `lo` on whose entry is not before the
// target (the entries before lo are).
template <class Before>
int partition(const CdxNode& node, Before before, int lo = 0) {
    // Binary search: 'before' must hold for a run of entries at the front and fail for the rest.
    // Entries under lo are before the target and those from hi on are not, so the two meet at the
    // answer, which is count() when the whole node comes before the target.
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

// b must be the right neighbour of a, because the key at the seam is costed against a's last key.
bool combinedFits(const CdxNode& a, const CdxNode& b) {
    // Interior entries are not packed: each takes the whole key plus 8 bytes, so five entries with
    // 12-byte keys need 100 bytes.
    if (!a.leaf) return (a.count() + b.count()) * (a.keyLen + 8) <= kCdxInteriorSpace;
    if (a.count() == 0 || b.count() == 0) return cdxFits(a) && cdxFits(b);
    // The first key of b was stored with no key before it; behind a's last key it may share
    // leading bytes. Its old cost is taken out and the new one added: if it took 7 bytes alone and
    // takes 3 at the seam, the joined leaf stores 4 bytes less than the two did.
    const int stored = a.storedBytes + b.storedBytes - cdxStoredBytes({}, b.key(0), a.fill) +
                       cdxStoredBytes(a.key(lastIndex(a)), b.key(0), a.fill);
    // The fixed part of an entry is sized by the largest record number in the leaf, so joining can
    // widen the entries of the side with the smaller numbers.
    const int holding = cdxLeafBits(a.keyLen, std::max(a.maxRecno, b.maxRecno)).holding;
    return (a.count() + b.count()) * holding + stored <= kCdxLeafSpace;
}

bool underfull(const CdxNode& n) {
    return cdxUsedBytes(n) < (n.leaf ? kCdxLeafSpace : kCdxInteriorSpace) / 4;
}

// Where to split an overfull leaf so that both halves fit: before its last
// entry when appending at the right edge (and the rest fits), else as near
// the middle as possible.
int leafSplitPoint(const CdxNode& n, bool atEnd) {
    // A split point k is the number of entries that stay on the left. The running sums and maxima
    // give the stored key bytes and the largest record number of either side, so each candidate is
    // tested without going over the leaf again.
    const int count = n.count();
    std::vector<int> stored(count);
    std::vector<int> prefixStored(count + 1, 0);
    std::vector<std::uint32_t> prefixMax(count + 1, 0);
    std::vector<std::uint32_t> suffixMax(count + 1, 0);
    for (int i = 0; i < count; ++i) {
        // Trailing fill and the bytes shared with the previous key are not stored: a 10-byte key
        // with 3 trailing and 4 shared bytes stores 3.
        stored[i] = n.keyLen - n.trails[i] - n.dups[i];
        prefixStored[i + 1] = prefixStored[i] + stored[i];
        prefixMax[i + 1] = std::max(prefixMax[i], n.recnos[i]);
    }
    for (int i = count - 1; i >= 0; --i) suffixMax[i] = std::max(suffixMax[i + 1], n.recnos[i]);
    auto fits = [&](int k) {
        const int left = k * cdxLeafBits(n.keyLen, prefixMax[k]).holding + prefixStored[k];
        // The first entry of the right page has no key before it to share bytes with, so its
        // packed cost is replaced by the unshared one: 7 bytes instead of 3 for the 10-byte key
        // above.
        const int right = (count - k) * cdxLeafBits(n.keyLen, suffixMax[k]).holding +
                          (prefixStored[count] - prefixStored[k]) - stored[k] +
                          (n.keyLen - n.trails[k]);
        return left <= kCdxLeafSpace && right <= kCdxLeafSpace;
    };
    if (atEnd && count > 1 && fits(count - 1)) return count - 1;
    const int mid = count / 2;
    // Goes outwards from the middle: with 9 entries it tries 4, then 3, 5, 2, 6 and so on. k stays
    // between 1 and count - 1, so neither page is left empty.
    for (int d = 0; d < count; ++d) {
        if (mid - d >= 1 && fits(mid - d)) return mid - d;
        if (mid + d < count && mid + d >= 1 && fits(mid + d)) return mid + d;
    }
    // No two pages hold it (a leaf written elsewhere, packed tighter than
    // we pack): the left part takes as much as fits, the rest is split on.
    int k = count - 1;
    while (k > 1 &&
           k * cdxLeafBits(n.keyLen, prefixMax[k]).holding + prefixStored[k] > kCdxLeafSpace)
        --k;
    return k;
}

}  // namespace

// rootOffset is the place in the file where the pointer to the root is kept, or 0 when the pager's
// directory keeps it; setRoot depends on the difference.
CdxTree::CdxTree(CdxPager& pager, std::uint32_t rootOffset, std::uint32_t root, int keyLen,
                 char fill)
    : pager_(pager), rootOffset_(rootOffset), root_(root), keyLen_(keyLen), fill_(fill) {}

// The remembered count belongs to the old tree, so it goes back to -1, which means not known.
void CdxTree::reload(std::uint32_t root) {
    root_ = root;
    count_ = -1;
}

// The checks in this class go straight on after calling this, so it must not return.
void CdxTree::corrupt(const std::string& what) const { throwCdxCorrupt(pager_.fileName(), what); }

template <class Before>
std::uint32_t CdxTree::descend(Before before, Path* path) {
    // An interior entry is the last one of its subtree, so the first entry that is not before the
    // target leads to the one child that can hold it.
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth)
            corrupt(runtime::w1252("árbol de más de ") + std::to_string(kMaxDepth) + " niveles");
        const CdxNode& node = pager_.peek(offset, keyLen_, fill_);
        if (node.leaf) return offset;
        // A target past the whole node gives count(), which is cut to the last child; a new
        // highest entry therefore lands in the rightmost leaf.
        int i = std::min(partition(node, before), lastIndex(node));
        // Interior nodes alone are recorded, root first, so fixUp can pop the nearest parent from
        // the back. A tree of a single leaf leaves the path empty.
        if (path) path->push_back({offset, i});
        offset = node.children[i];
    }
}

std::uint32_t CdxTree::edgeLeaf(bool last) {
    std::uint32_t offset = root_;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth)
            corrupt(runtime::w1252("árbol de más de ") + std::to_string(kMaxDepth) + " niveles");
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
    // A sound chain cannot have more leaves than the file has pages. This bound ends even a ring
    // of empty leaves with matching back links, where there are no keys to compare.
    for (std::uint64_t guard = pager_.fileEnd() / kCdxPageSize; offset != kCdxNoPage; --guard) {
        if (guard == 0) corrupt("bucle en la cadena de hojas hermanas");
        auto node = pager_.node(offset, keyLen_, fill_);
        if (!node->leaf || (forward ? node->left : node->right) != previous)
            corrupt(runtime::w1252("cadena de hojas hermanas rota en la posición ") +
                    std::to_string(offset));
        if (node->count() > 0) {
            const int near = forward ? 0 : lastIndex(*node);
            if (haveEdge &&
                (forward ? !entryLess(edgeKey, edgeRecno, node->key(near), node->recnos[near])
                         : !entryLess(node->key(near), node->recnos[near], edgeKey, edgeRecno)))
                corrupt(runtime::w1252("claves desordenadas entre hojas en la posición ") +
                        std::to_string(offset));
            return node;
        }
        previous = offset;
        offset = forward ? node->right : node->left;
    }
    return nullptr;
}

void CdxTree::normalise(Position& p) {
    // One past the last entry of a leaf is the same place as the first entry of the next leaf that
    // has any. Past the last leaf, p.leaf becomes null, the mark for the end.
    if (p.leaf && p.pos >= p.leaf->count()) {
        p.leaf = nextLeaf(*p.leaf, true);
        p.pos = 0;
    }
}

template <class Before>
CdxTree::Position CdxTree::seek(Before before) {
    // The parents' entries choose the leaf and the leaf's own entries choose the place, so
    // 'before' must split the whole tree into a front part and a rest, not just one node.
    Position p;
    p.leaf = pager_.node(descend(before, nullptr), keyLen_, fill_);
    p.pos = partition(*p.leaf, before);
    normalise(p);
    return p;
}

// Subtree sizes for the estimates: a subtree is taken as full, as the node
// sizes along a middle path give it, except along the rightmost path, whose
// nodes are the ones a bottom-up build leaves partly filled. (The leftmost
// leaves hold more entries than the others: their record numbers are
// shorter.) full[d] is the size of a full subtree under depth d, right[d]
// that of the rightmost one.
CdxTree::Shape CdxTree::shape() {
    // Example: a root with 3 children whose middle leaf has 10 entries and whose last leaf has 4
    // gives middle {3, 10} and rightmost {3, 4}. Then full is {30, 10, 1} and right is {24, 4, 0}:
    // two full leaves and the last one, 2 * 10 + 4 = 24 entries.
    Shape sh;
    std::vector<std::uint64_t> middle, rightmost;
    for (int side = 0; side < 2; ++side) {
        std::vector<std::uint64_t>& counts = side == 0 ? middle : rightmost;
        std::uint32_t offset = root_;
        for (int depth = 0;; ++depth) {
            if (depth > kMaxDepth)
                corrupt(runtime::w1252("árbol de más de ") + std::to_string(kMaxDepth) +
                        " niveles");
            auto node = pager_.node(offset, keyLen_, fill_);
            counts.push_back(std::uint64_t(node->count()));
            if (node->leaf || node->count() == 0) break;
            offset = node->children[side == 0 ? lastIndex(*node) / 2 : lastIndex(*node)];
        }
    }
    const std::size_t levels = std::min(middle.size(), rightmost.size());
    sh.full.assign(levels + 1, 1);
    sh.right.assign(levels + 1, 0);
    // A count of 0 is taken as 1, so no full size is 0 and atRank can divide by it.
    for (std::size_t d = levels; d-- > 0;)
        sh.full[d] = std::max<std::uint64_t>(middle[d], 1) * sh.full[d + 1];
    sh.right[levels - 1] = rightmost[levels - 1];
    for (std::size_t d = levels - 1; d-- > 0;)
        sh.right[d] = (rightmost[d] > 0 ? rightmost[d] - 1 : 0) * sh.full[d + 1] + sh.right[d + 1];
    return sh;
}

// Estimates the share of the tree that lies before the entry by adding up the subtrees passed on
// the way down. With the sizes in the example at shape, child 1 and place 5 in its leaf give 1 *
// 10 + 5 = 15, and 15 / 24 = 0.625.
double CdxTree::rank(std::string_view key, std::uint32_t recno) {
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    const Shape sh = shape();
    // An empty tree answers here, before the division by its size.
    if (sh.right.empty() || sh.right[0] == 0) return 0.0;
    Path path;
    auto leaf = pager_.node(descend(before, &path), keyLen_, fill_);
    double count = 0;
    std::size_t depth = 0;
    for (const Step& s : path) {
        if (depth + 1 < sh.full.size()) count += double(s.index) * double(sh.full[depth + 1]);
        ++depth;
    }
    count += double(partition(*leaf, before));
    // Real subtrees may be larger than the assumed ones, so the quotient can pass 1 and is cut.
    return std::clamp(count / double(sh.right[0]), 0.0, 1.0);
}

// The inverse of rank over the same assumed sizes: 0.625 of 24 is 15, which picks child 15 / 10 =
// 1 and leaves 5 as the place in that leaf.
CdxTree::Position CdxTree::atRank(double fraction) {
    const Shape sh = shape();
    double target = std::clamp(fraction, 0.0, 1.0) * double(sh.right.empty() ? 0 : sh.right[0]);
    std::uint32_t offset = root_;
    for (std::size_t depth = 0;; ++depth) {
        if (depth > std::size_t(kMaxDepth))
            corrupt(runtime::w1252("árbol de más de ") + std::to_string(kMaxDepth) + " niveles");
        auto node = pager_.node(offset, keyLen_, fill_);
        const int n = node->count();
        if (n == 0) return last();
        if (node->leaf) return Position{node, std::min(int(target), n - 1)};
        const double child = depth + 1 < sh.full.size() ? double(sh.full[depth + 1]) : 1.0;
        // The cut to n - 1 serves a fraction of 1 and nodes smaller than assumed: a target of 24
        // picks child 2 with 4 left over, and a leaf of 4 entries then answers place 3.
        const int i = std::min(int(target / child), n - 1);
        target = std::max(0.0, target - double(i) * child);
        offset = node->children[i];
    }
}

// Does not walk the leaves: it gives the exact count when that is known, else the estimate from
// two paths down the tree.
std::uint64_t CdxTree::estimatedCount() {
    if (count_ >= 0) return std::uint64_t(count_);
    const Shape sh = shape();
    return sh.right.empty() ? 0 : sh.right[0];
}

CdxTree::Position CdxTree::first() {
    Position p{pager_.node(edgeLeaf(false), keyLen_, fill_), 0};
    normalise(p);
    return p;
}

CdxTree::Position CdxTree::last() {
    Position p{pager_.node(edgeLeaf(true), keyLen_, fill_), 0};
    // The nearest leaf to the left that has entries is taken instead; with none, the position has
    // a null leaf.
    if (p.leaf->count() == 0) {
        p.leaf = nextLeaf(*p.leaf, false);
        if (!p.leaf) return p;
    }
    p.pos = lastIndex(*p.leaf);
    return p;
}

// Compares just the leading bytes of each key. Over AA, ABC, ABD, AC the prefix AB finds ABC, or
// AC with 'above', so the two calls bound the entries that start with the prefix.
CdxTree::Position CdxTree::seekPrefix(std::string_view prefix, bool above) {
    if (prefix.size() > std::size_t(keyLen_)) prefix = prefix.substr(0, keyLen_);
    return seek([&](std::string_view key, std::uint32_t) {
        const int c = cdxCompare(key.substr(0, prefix.size()), prefix);
        return above ? c <= 0 : c < 0;
    });
}

CdxTree::Position CdxTree::seekEntry(std::string_view key, std::uint32_t recno) {
    return seek([&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); });
}

// Running off either end leaves a null leaf, and from then on both directions answer false; the
// position has to be sought again.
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

// The first call reads the whole leaf chain. The result is kept, and insert and remove adjust it
// while it is known.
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
    const std::uint32_t offset = descend(before, &path);
    int pos;
    {
        // The lookup comes before writable, so an entry that is already there is refused without
        // editing a page.
        auto leaf = pager_.node(offset, keyLen_, fill_);
        pos = partition(*leaf, before);
        if (pos < leaf->count() && leaf->key(pos) == key && leaf->recnos[pos] == recno)
            return false;
    }
    auto leaf = writable(offset);
    cdxInsertEntry(*leaf, pos, key, recno);
    pager_.markDirty(leaf);
    if (count_ >= 0) ++count_;
    // Tells the split that entries are arriving in ascending order at the far right of the tree.
    const bool atEnd = pos == lastIndex(*leaf) && leaf->right == kCdxNoPage;
    fixUp(path, std::move(leaf), atEnd);
    return true;
}

// The source must deliver strictly ascending (key, record number) pairs, because the search in a
// leaf resumes behind the previous entry. Consecutive entries for the same leaf share one descent
// and one fixUp.
void CdxTree::insertAscending(const KeySource& entries) {
    std::string_view key;
    std::uint32_t recno = 0;
    // Captures key and recno by reference, so the same test always aims at the entry last read
    // from the source.
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    bool more = entries(key, recno);
    while (more) {
        Path path;
        auto leaf = writable(descend(before, &path));
        bool changed = false;
        bool atEnd = false;
        int from = 0;  // the entries before it come before the key
        do {
            const int pos = partition(*leaf, before, from);
            from = pos + 1;
            if (pos == leaf->count() || leaf->key(pos) != key || leaf->recnos[pos] != recno) {
                cdxInsertEntry(*leaf, pos, key, recno);
                if (count_ >= 0) ++count_;
                changed = true;
                atEnd = pos == lastIndex(*leaf) && leaf->right == kCdxNoPage;
            }
            more = entries(key, recno);
            // The next entry belongs here while it does not pass the leaf's
            // last one (the parent's entry for it), or anywhere past it in
            // the last leaf; a leaf that no longer fits is split first.
        } while (more && cdxFits(*leaf) &&
                 (leaf->right == kCdxNoPage ||
                  !entryLess(leaf->key(lastIndex(*leaf)), leaf->recnos.back(), key, recno)));
        // Every entry of this round was already present. The source has moved on, so the next
        // descent makes progress.
        if (!changed) continue;
        pager_.markDirty(leaf);
        fixUp(path, std::move(leaf), atEnd);
    }
}

bool CdxTree::remove(std::string_view key, std::uint32_t recno) {
    auto before = [&](std::string_view k, std::uint32_t r) { return entryLess(k, r, key, recno); };
    Path path;
    const std::uint32_t offset = descend(before, &path);
    int pos;
    {
        // The entry must match in both key and record number; another record with the same key is
        // left alone.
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

// Carries a change in one node up the path. Each round brings the parent's entry for the node up
// to date, and the parent then becomes the node to check. It must follow every edit of a leaf,
// since until then the leaf may be overfull, empty or out of step with its parent.
void CdxTree::fixUp(Path& path, std::shared_ptr<CdxNode> node, bool atEnd) {
    while (!path.empty()) {
        const Step step = path.back();
        path.pop_back();
        auto parent = writable(step.offset);
        const int i = step.index;
        // Checked before the parent is edited, as a wrong index would change the entry of some
        // other child.
        if (i >= parent->count() || parent->children[i] != node->self)
            corrupt(runtime::w1252("el nodo de la posición ") + std::to_string(step.offset) +
                    " ha perdido su hijo");
        bool parentAtEnd = false;
        // Comes first because the later branches read the node's last entry, which an empty node
        // lacks.
        if (node->count() == 0) {
            unlink(*node);
            pager_.release(node->self);
            cdxEraseEntry(*parent, i);
        } else if (!cdxFits(*node)) {
            const int last = splitInto(node, atEnd, *parent, i);
            // When the last piece of the split ends up at the right edge of the parent's level,
            // the parent is split the same way, keeping its left page full.
            parentAtEnd = last == lastIndex(*parent) && parent->right == kCdxNoPage;
        } else if (underfull(*node) && merge(*parent, i, node)) {
        } else if (parent->key(i) != node->key(lastIndex(*node)) ||
                   parent->recnos[i] != node->recnos.back()) {
            cdxSetEntry(*parent, i, node->key(lastIndex(*node)), node->recnos.back());
        } else {
            // The parent already has the right last entry, so nothing above it changes either. For
            // a leaf 10, 20, 30 under the entry 30, adding 15 stops here, while removing 30 turns
            // the entry into 20 and the walk goes on.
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
        auto top = pager_.newNode(false, keyLen_, fill_);
        node->root = false;
        top->root = true;
        // The old root gets its entry first, because splitInto overwrites the entry at the given
        // index before adding those of the new pieces.
        cdxInsertEntry(*top, 0, node->key(lastIndex(*node)), node->recnos.back(), node->self);
        splitInto(node, atEnd, *top, 0);
        pager_.markDirty(node);
        setRoot(top->self);
        // Pieces of a leaf written elsewhere may be more than a root holds.
        if (!cdxFits(*top)) fixRoot(std::move(top), atEnd);
        return;
    }
    // A root with a single child gives the tree one level less.
    while (!node->leaf && node->count() == 1) {
        const std::uint32_t old = node->self;
        node = writable(node->children[0]);
        node->root = true;
        // The promoted child was the sole node of its level, so as root it has no neighbours.
        node->left = node->right = kCdxNoPage;
        pager_.markDirty(node);
        pager_.release(old);
        setRoot(node->self);
    }
    if (!node->leaf && node->count() == 0) {
        // The last entry of the tree is gone. The page becomes an empty leaf where it stands, so
        // the root pointer need not change.
        node->leaf = true;
        node->children.clear();
        cdxRecount(*node);
        pager_.markDirty(node);
    }
}

// Splits until the last piece fits, and returns that piece's index in the parent. Starting at
// entry 2, one split returns 3 and two return 4. The parent may become overfull in turn; the
// caller deals with that.
int CdxTree::splitInto(const std::shared_ptr<CdxNode>& node, bool atEnd, CdxNode& parent, int at) {
    std::shared_ptr<CdxNode> piece = node;
    for (;;) {
        auto right = split(piece, atEnd);
        cdxSetEntry(parent, at, piece->key(lastIndex(*piece)), piece->recnos.back());
        ++at;
        cdxInsertEntry(parent, at, right->key(lastIndex(*right)), right->recnos.back(),
                       right->self);
        if (cdxFits(*right)) return at;
        piece = std::move(right);
    }
}

std::shared_ptr<CdxNode> CdxTree::split(const std::shared_ptr<CdxNode>& node, bool atEnd) {
    // Appends at the right edge leave the full page as it is and start a new
    // one, so a growing table fills its pages instead of halving them.
    const int count = node->count();
    // A leaf written elsewhere may hold more than our compression fits in a
    // page, so even at the edge its split point is checked.
    const int k = node->leaf ? leafSplitPoint(*node, atEnd) : atEnd ? count - 1 : count / 2;
    auto right = pager_.newNode(node->leaf, keyLen_, fill_);
    cdxMoveTail(*node, k, *right);
    // The new node takes over the old right link before node->right is overwritten below;
    // otherwise the rest of the level would be cut off.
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

// Tries the left sibling, then the right, and only under the same parent, so a single parent
// changes. On success the parent's entries are already up to date; on false the caller still has
// to compare the entry for the node. The node must not be empty.
bool CdxTree::merge(CdxNode& parent, int index, const std::shared_ptr<CdxNode>& node) {
    if (index > 0) {
        auto left = writable(parent.children[index - 1]);
        if (left->right != node->self)
            corrupt(runtime::w1252("cadena de hojas hermanas rota en la posición ") +
                    std::to_string(left->self));
        if (combinedFits(*left, *node)) {
            absorb(left, node);
            // The left page survives and now ends with the node's last entry, so its parent entry
            // takes that value and the node's own entry goes.
            cdxSetEntry(parent, index - 1, left->key(lastIndex(*left)), left->recnos.back());
            cdxEraseEntry(parent, index);
            return true;
        }
    }
    if (index + 1 < parent.count()) {
        auto right = writable(parent.children[index + 1]);
        if (node->right != right->self)
            corrupt(runtime::w1252("cadena de hojas hermanas rota en la posición ") +
                    std::to_string(node->self));
        if (combinedFits(*node, *right)) {
            absorb(node, right);
            cdxSetEntry(parent, index, node->key(lastIndex(*node)), node->recnos.back());
            cdxEraseEntry(parent, index + 1);
            return true;
        }
    }
    return false;
}

// 'from' must be the right neighbour of 'into', since its entries are put behind those already
// there. Its page is released last, once no sibling links to it; the parent's entry is left to
// merge.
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

// Joins the two neighbours to each other. It must run before the page is released, while its links
// can still be read.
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
    // With an offset of 0 the pager records the root. Otherwise the 4-byte pointer is written
    // straight to the file, not through a node, so the change has to be noted here.
    if (rootOffset_ == 0) {
        pager_.setDirectoryRoot(root);
        return;
    }
    char p[4];
    putLe32(p, root);
    pager_.file().writeAt(rootOffset_, std::string_view(p, 4));
    pager_.noteChange();
}

// Collects the pages level by level from the root. Each offset is checked before its page is read,
// and a page met twice is an error, so the list holds no duplicates and a loop cannot keep the
// walk going.
std::vector<std::uint32_t> CdxTree::pages() {
    std::vector<std::uint32_t> all;
    std::unordered_set<std::uint32_t> seen;
    std::vector<std::uint32_t> level{root_};
    const std::uint64_t limit = pager_.fileEnd() / kCdxPageSize;
    for (int depth = 0; !level.empty(); ++depth) {
        if (depth > kMaxDepth)
            corrupt(runtime::w1252("árbol de más de ") + std::to_string(kMaxDepth) + " niveles");
        for (auto offset : level) {
            pager_.checkPage(offset, "puntero de nodo");
            if (!seen.insert(offset).second || seen.size() > limit)
                corrupt(runtime::w1252("página de la posición ") + std::to_string(offset) +
                        runtime::w1252(" usada dos veces en un árbol"));
            all.push_back(offset);
        }
        if (pager_.node(level[0], keyLen_, fill_)->leaf) break;
        std::vector<std::uint32_t> below;
        for (auto offset : level) {
            auto node = pager_.node(offset, keyLen_, fill_);
            if (node->leaf) corrupt("hojas y nodos interiores mezclados en un nivel");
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
// come from the free list (the pages of a tree rebuilt before, so that
// rebuilding tags in place does not grow the file), then from the end of the
// file, in the order nodes are started.
class TreeWriter {
public:
    // capacity_ is the number of entries an interior page holds, at one key plus 8 bytes each.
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
            const CdxEntryCounts counts = cdxCountsAfterLast(leaf, key);
            const int s = keyLen_ - counts.trail - counts.dup;
            // The whole leaf is costed again with the new maximum, because a larger record number
            // can widen the fixed part of the entries already there.
            const int holding = cdxLeafBits(keyLen_, std::max(leaf.maxRecno, recno)).holding;
            if ((leaf.count() + 1) * holding + leaf.storedBytes + s <= kCdxLeafSpace)
                return cdxAppendLeafEntry(leaf, key, recno, counts);
            advance(0);
        }
        // levels_[0] is looked up anew: advance may have grown the vector and moved its nodes, and
        // the leaf there is now a fresh one. The key is also counted again, as it no longer has a
        // predecessor.
        cdxAppendLeafEntry(levels_[0], key, recno, cdxCountsAfterLast(levels_[0], key));
    }

    // Writes the last node of every level and answers the root.
    std::uint32_t finish() {
        // Needs at least one entry to have been added. Levels close from the leaves up, since each
        // last node still has to put its entry into the level above; the top node has no neighbour
        // and becomes the root.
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
        node.self = pager_.allocate();
        node.leaf = leaf;
        node.left = left;
        node.keyLen = keyLen_;
        node.fill = fill_;
        return node;
    }

    // The node of 'level' is full: it is written with its new right
    // neighbour, which takes its place.
    void advance(std::size_t level) {
        // The neighbour is allocated first, because the finished node must carry its page number
        // as the right link when it is written.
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
        // A full parent is written and replaced before the entry is added, which can repeat up the
        // levels.
        if (levels_[level + 1].count() == capacity_) advance(level + 1);
        CdxNode& parent = levels_[level + 1];
        cdxInsertEntry(parent, parent.count(), last, recno, page);
    }

    // Neighbouring pages go out in one write.
    void write(const CdxNode& node) {
        // Only a page that directly follows the buffered ones may join them: a buffer that starts
        // at 4096 and holds 1024 bytes accepts the page at 5120, and any other page flushes it
        // first.
        if (!buffer_.empty() && node.self != bufferStart_ + buffer_.size()) flushBuffer();
        if (buffer_.empty()) bufferStart_ = node.self;
        cdxEncode(node, buffer_);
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
    // With no entries the tree is one empty leaf, marked as root.
    if (!entries(key, recno)) {
        auto root = pager.newNode(true, keyLen, fill);
        root->root = true;
        return root->self;
    }
    TreeWriter writer(pager, keyLen, fill);
    // The test above has already read the first entry. Each key is used before the source is
    // called again, so its view need not outlive that call.
    do {
        writer.addLeafEntry(key, recno);
    } while (entries(key, recno));
    return writer.finish();
}

}  // namespace vyr::dbf
