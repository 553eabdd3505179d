-- The commission rows of both ledgers (COMISSOES, the sellers', and COMIARQ, the architects') that an
-- earlier version wrote, naming no receivable, are paired with their receivable where the data tells
-- exactly which it is: the one receivable of their order and due date (CONTASR.C_VENDA, DTVEN), which
-- no row names yet, and in the ledger the one row of kind '2' of that order and due date, naming none,
-- in the state its receivable gives it (pending while the receivable is open, released once it is
-- settled). Such a row then follows its receivable as this version's rows do (docs/commissions.md):
-- it moves with a new due date, no charge entered on its day releases it, and its receivable
-- deleted leaves it waiting for the instalment entered again by hand. Every other row keeps the
-- earlier rule: several receivables or rows of one order and day, a row with no state (an earlier
-- down payment's seller row), a row whose state its receivable does not give (released by another
-- receipt of its day, or pending while the split of its whole balance settled it). No row's state
-- changes.
--
-- The row worked on is named in the context variable LINHA, which a failure reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE RECEIVABLE INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE SETTLED CHAR(1);
  DECLARE VARIABLE ROWS_OF_DAY INTEGER;
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE ROW_STATE CHAR(1);
  DECLARE VARIABLE ROW_NAMES INTEGER;
BEGIN
  FOR SELECT MIN(CODIGO), C_VENDA, DTVEN FROM CONTASR
       WHERE C_VENDA > 0 AND DTVEN IS NOT NULL
       GROUP BY C_VENDA, DTVEN HAVING COUNT(*) = 1
        INTO :RECEIVABLE, :ORDER_KEY, :DUE
  DO BEGIN
    IF (NOT EXISTS (SELECT 1 FROM COMISSOES WHERE CODCONTASR = :RECEIVABLE)
        AND NOT EXISTS (SELECT 1 FROM COMIARQ WHERE CODCONTASR = :RECEIVABLE)) THEN
    BEGIN
      SELECT IIF(HIST_PGTO = '1', '1', '0') FROM CONTASR WHERE CODIGO = :RECEIVABLE INTO :SETTLED;

      SELECT COUNT(*), MIN(CODIGO) FROM COMISSOES
       WHERE C_VENDA = :ORDER_KEY AND DATA_VENCIMENTO = :DUE AND TIPO = '2'
        INTO :ROWS_OF_DAY, :ROW_KEY;
      IF (ROWS_OF_DAY = 1) THEN
      BEGIN
        SELECT HIST_PGTO, CODCONTASR FROM COMISSOES WHERE CODIGO = :ROW_KEY INTO :ROW_STATE, :ROW_NAMES;
        IF (ROW_NAMES IS NULL AND ROW_STATE = SETTLED) THEN
        BEGIN
          RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || ROW_KEY || ' da tabela COMISSOES');
          UPDATE COMISSOES SET CODCONTASR = :RECEIVABLE WHERE CODIGO = :ROW_KEY;
        END
      END

      SELECT COUNT(*), MIN(CODIGO) FROM COMIARQ
       WHERE C_VENDA = :ORDER_KEY AND DATA_VENCIMENTO = :DUE AND TIPO = '2'
        INTO :ROWS_OF_DAY, :ROW_KEY;
      IF (ROWS_OF_DAY = 1) THEN
      BEGIN
        SELECT HIST_PGTO, CODCONTASR FROM COMIARQ WHERE CODIGO = :ROW_KEY INTO :ROW_STATE, :ROW_NAMES;
        IF (ROW_NAMES IS NULL AND ROW_STATE = SETTLED) THEN
        BEGIN
          RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || ROW_KEY || ' da tabela COMIARQ');
          UPDATE COMIARQ SET CODCONTASR = :RECEIVABLE WHERE CODIGO = :ROW_KEY;
        END
      END
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
