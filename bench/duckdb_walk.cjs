// duckdb_walk.cjs FILE: the wide table's peer from DuckDB's Node package
// (@duckdb/node-api, installed by scripts/bench into build/bench/node), on one
// thread: read_csv with every column as text into a table held in memory (as
// the table holds its rows), then every cell's bytes counted. Prints
// rows=N bytes=M, the same figures as table_ops widewalk. Run with NODE_PATH
// naming the package's node_modules.
const { DuckDBInstance } = require("@duckdb/node-api");

async function main() {
  const file = process.argv[2];
  if (!file) {
    console.error("usage: duckdb_walk.cjs FILE");
    process.exit(2);
  }
  const instance = await DuckDBInstance.create(":memory:", { threads: "1" });
  const connection = await instance.connect();
  const quoted = file.replace(/'/g, "''");
  await connection.run(`CREATE TABLE rows AS SELECT * FROM read_csv('${quoted}', header = true, all_varchar = true)`);
  const columns = (await connection.runAndReadAll("SELECT column_name FROM information_schema.columns "
                                                   + "WHERE table_name = 'rows' ORDER BY ordinal_position"))
                      .getRows()
                      .map((row) => `coalesce(strlen("${row[0]}"), 0)`);
  const totals = await connection.runAndReadAll(`SELECT count(*), sum(${columns.join(" + ")}) FROM rows`);
  const [rows, bytes] = totals.getRows()[0];
  console.log(`rows=${rows} bytes=${bytes}`);
}

main().catch((error) => {
  console.error(`duckdb_walk: ${error.message}`);
  process.exit(1);
});
