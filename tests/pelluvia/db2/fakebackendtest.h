#pragma once
// A fixture whose tests run with the fake back end's factory as the singleton.
#include <gtest/gtest.h>

#include "fakebackend.h"

namespace Db2Test
{
class FakeBackendTest : public testing::Test
{
protected:
    void SetUp() override { this->factory = new FakeFactory; }
    void TearDown() override { this->factory = 0; }

    // an open fake database
    Ptr<FakeDatabase> OpenDatabase()
    {
        Ptr<Db2::Database> db = Db2::Factory::Instance()->CreateDatabase();
        Ptr<FakeDatabase> fake = static_cast<FakeDatabase*>(db.get());
        EXPECT_TRUE(fake->Open());
        return fake;
    }

    // a fake table of that name
    Ptr<FakeTable> MakeTable(const char* name)
    {
        Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
        table->SetName(name);
        return static_cast<FakeTable*>(table.get());
    }

    Ptr<FakeFactory> factory;
};
}
