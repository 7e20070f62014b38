/*
 * Checks how draw and fill requests are queued, ordered, cut into runs and turned into vertices. A
 * batch takes requests between Begin and Finish, and Finish moves on to the caller's vector
 * whatever was queued and closes the batch. The run helpers then walk that vector and return the
 * index just past a group of like neighbours. The quad builders are tested apart from the batches,
 * on plain vertex arrays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/render/DrawBatch.h"

namespace {

// The batches only hold and compare descriptor pointers, never follow them:
// addresses of plain ints stand in for descriptors.
int g_aStandIn[5];
DDSURFACEDATA* const pA = reinterpret_cast<DDSURFACEDATA*>(&g_aStandIn[0]);
DDSURFACEDATA* const pB = reinterpret_cast<DDSURFACEDATA*>(&g_aStandIn[1]);
DDSURFACEDATA* const pC = reinterpret_cast<DDSURFACEDATA*>(&g_aStandIn[2]);
DDSURFACEDATA* const pDest = reinterpret_cast<DDSURFACEDATA*>(&g_aStandIn[3]);
DDSURFACEDATA* const pDest2 = reinterpret_cast<DDSURFACEDATA*>(&g_aStandIn[4]);

// The x position doubles as the request's tag: tests read it back through Xs to see which request
// ended up where. Everything not set here, such as m_nFlags and m_nKey, is zero from the braces.
cDrawRequest Req(DDSURFACEDATA* src, int x, DDSURFACEDATA* dest = pDest)
{
    cDrawRequest r{};
    r.m_lpSrc = src;
    r.m_lpDest = dest;
    r.m_nX = x;
    r.m_nWidth = r.m_nHeight = r.m_nSrcW = r.m_nSrcH = 8;
    r.m_dwDiffuse = 0xFFFFFFFF;
    r.m_dwColorOp = 4;
    r.m_dwAlphaOp = 2;
    return r;
}

std::vector<int> Xs(const std::vector<cDrawRequest>& v)
{
    std::vector<int> xs;
    for (const auto& r : v)
        xs.push_back(r.m_nX);
    return xs;
}

TEST(DrawBatch, SortedBySourceKeyThenCallOrder)
{
    cDrawBatch batch;
    batch.Begin(1);
    batch.Key(pA);
    batch.Key(pB);
    batch.Key(pA);  // registered once
    EXPECT_EQ(100000, batch.SourceKey(pA));
    EXPECT_EQ(200000, batch.SourceKey(pB));
    // An unregistered source has key 0, so it sorts ahead of every registered one.
    EXPECT_EQ(0, batch.SourceKey(pC));
    // B1, A1, B2, unregistered C1 are drawn C1, A1, B1, B2.
    batch.Add(Req(pB, 1));
    batch.Add(Req(pA, 2));
    batch.Add(Req(pB, 3));
    batch.Add(Req(pC, 4));
    std::vector<cDrawRequest> out;
    batch.Finish(&out);
    // The final key is the source key plus the call counter: 200000 + 0, 100000 + 1, 200000 + 2
    // and 0 + 3 for the four calls. Ascending order gives x 4, 2, 1, 3, and calls with the same
    // source stay in call order.
    EXPECT_EQ((std::vector<int>{4, 2, 1, 3}), Xs(out));
    EXPECT_EQ(3, out[0].m_nKey);
    EXPECT_EQ(100001, out[1].m_nKey);
    EXPECT_EQ(200000, out[2].m_nKey);
    EXPECT_EQ(200002, out[3].m_nKey);
    EXPECT_FALSE(batch.IsOpen());
    EXPECT_EQ(0, batch.Count());
    // Keys and counter start again with the next batch.
    batch.Begin(1);
    EXPECT_EQ(0, batch.SourceKey(pA));
    batch.Add(Req(pA, 5));
    batch.Finish(&out);
    EXPECT_EQ(0, out[0].m_nKey);
}

TEST(DrawBatch, UnsortedKeepsCallOrderAndClosedRefuses)
{
    cDrawBatch batch;
    EXPECT_FALSE(batch.Add(Req(pA, 1)));  // closed: not queued
    batch.Begin(0);
    batch.Key(pB);  // no sort flag: no key
    EXPECT_EQ(0, batch.SourceKey(pB));
    for (int i = 0; i < 5; ++i)
        batch.Add(Req(i % 2 ? pA : pB, i));
    std::vector<cDrawRequest> out;
    batch.Finish(&out);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Xs(out));
    // Finishing a closed batch hands back nothing.
    batch.Finish(&out);
    // The vector still held five requests from the first Finish, so this also shows that Finish
    // replaces old contents.
    EXPECT_TRUE(out.empty());
}

TEST(DrawBatch, RunsGroupOnlyMatchingNeighbours)
{
    std::vector<cDrawRequest> r = {Req(pA, 0), Req(pA, 1), Req(pB, 2), Req(pA, 3), Req(pA, 4), Req(pA, 5),
                                   Req(pA, 6), Req(pA, 7), Req(pA, 8, pDest2)};
    r[4].m_dwDiffuse = 0x80FFFFFF;  // each field that differs splits a run
    r[5].m_nFlags = 1;
    r[6].m_dwColorOp = 3;
    r[7].m_dwAlphaOp = 1;
    std::vector<size_t> ends;
    // The loop steps from one run to the next, so it ends only because DrawRunEnd returns an index
    // greater than its start.
    for (size_t b = 0; b < r.size(); b = DrawRunEnd(r, b))
        ends.push_back(DrawRunEnd(r, b));
    EXPECT_EQ((std::vector<size_t>{2, 3, 4, 5, 6, 7, 8, 9}), ends);
    // Fields that do not matter for a run (rectangles) do not split it.
    std::vector<cDrawRequest> same = {Req(pA, 0), Req(pA, 50), Req(pA, 99)};
    EXPECT_EQ(3u, DrawRunEnd(same, 0));
}

TEST(FillBatch, CollectsInOrderAndRunsByDestination)
{
    cFillBatch batch;
    EXPECT_FALSE(batch.Add({pDest, 0, 0, 1, 1, 0}));
    batch.Begin();
    batch.Add({pDest, 0, 0, 4, 4, 0xFF0000FF});
    batch.Add({pDest, 4, 0, 4, 4, 0xFF00FF00});
    batch.Add({pDest2, 0, 0, 4, 4, 0xFFFF0000});
    batch.Add({pDest, 8, 0, 4, 4, 0xFF000000});
    std::vector<cFillRequest> out;
    batch.Finish(&out);
    ASSERT_EQ(4u, out.size());
    EXPECT_EQ(4, out[1].m_nX);
    EXPECT_FALSE(batch.IsOpen());
    // Colour and position do not split a fill run, the destination does: requests 0 and 1 share
    // pDest, and request 3 cannot join them because pDest2 stands between.
    EXPECT_EQ(2u, FillRunEnd(out, 0));
    EXPECT_EQ(3u, FillRunEnd(out, 2));
    EXPECT_EQ(4u, FillRunEnd(out, 3));
    batch.Begin();  // begins empty
    batch.Finish(&out);
    EXPECT_TRUE(out.empty());
}

TEST(DrawBatch, QuadVertices)
{
    DTVERTEX v[4];
    // Edges are shifted by half a pixel: x 10 and 10 + 32 become 9.5 and 41.5. Texture coordinates
    // are divided by the 64 x 32 surface: u runs from 8/64 to (8 + 16)/64. Vertices go top-left,
    // bottom-left, top-right, bottom-right.
    BuildBlitQuad(v, 10, 20, 32, 16, 8, 4, 16, 8, 64, 32, 0x80FFFFFF);
    const float ex[4] = {9.5f, 9.5f, 41.5f, 41.5f}, ey[4] = {19.5f, 35.5f, 19.5f, 35.5f};
    const float eu[4] = {0.125f, 0.125f, 0.375f, 0.375f}, ev[4] = {0.125f, 0.375f, 0.125f, 0.375f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ex[i], v[i].x) << i;
        EXPECT_FLOAT_EQ(ey[i], v[i].y) << i;
        EXPECT_FLOAT_EQ(0.0f, v[i].z);
        EXPECT_FLOAT_EQ(1.0f, v[i].rhw);
        EXPECT_EQ(0x80FFFFFFu, v[i].diffuse);
        EXPECT_FLOAT_EQ(eu[i], v[i].u) << i;
        EXPECT_FLOAT_EQ(ev[i], v[i].v) << i;
    }
    // A negative source width gives decreasing u: the image is mirrored.
    BuildBlitQuad(v, 0, 0, 32, 32, 32, 0, -32, 32, 64, 64, 0xFFFFFFFF);
    EXPECT_FLOAT_EQ(0.5f, v[0].u);
    EXPECT_FLOAT_EQ(0.0f, v[2].u);
    BuildFillQuad(v, -10, 0, 30, 5, 0xFF123456);
    // The fill quad is not clipped: left -10 stays negative, and right is -10 + 30 - 0.5 = 19.5.
    EXPECT_FLOAT_EQ(-10.5f, v[0].x);
    EXPECT_FLOAT_EQ(19.5f, v[3].x);
    EXPECT_FLOAT_EQ(4.5f, v[3].y);
    EXPECT_EQ(0xFF123456u, v[3].diffuse);
    EXPECT_FLOAT_EQ(0.0f, v[3].u);
}

} // namespace
