-- The commission rows of orders written before a row named its instalment, in both ledgers
-- (COMISSOES, the sellers', and COMIARQ, the architects').
--
-- An order's posting wrote its receivables and, beside each, one row of each ledger, in step: the
-- k-th row of an order and ledger (by key) belongs to the k-th receivable the posting wrote (by
-- key). Since then a receivable may have taken another due date ("Alterar Dados"), a receipt's
-- reversal or an alteration by hand may have left it looking like a charge entered by hand (SEQU 0,
-- TIPO '0'), and one may have been taken off its order. A charge entered by hand with the order's
-- number (a freight, say) and a programmed instalment, split off another, own no row, and a row is
-- never paired with one. So a row is paired only with a receivable its order's posting wrote:
--   - those it certainly wrote, issued on the order's date (the rows' DATA): a down payment (TIPO
--     '1', or, reversed, SEQU 0 with a down payment's form, "Dinheiro", "Cheque" or "Cartão", which
--     nothing else writes), an instalment on terms (the first of the order's receivables with its
--     SEQU; a programmed instalment repeats its source's), a cash sale (TIPO '3');
--   - and those whose key lies between theirs: the posting drew its receivables' keys in one go,
--     and a charge entered by hand or a programmed instalment came later, or earlier, never among
--     them (an instalment altered by hand keeps its key).
-- Among those its ledger names no row of yet (programmed instalments left out), each row takes:
--   - the k-th of them, when they are as many as the order's rows;
--   - otherwise the k-th of those due on its day (DATA_VENCIMENTO), when that day has as many of
--     them as rows; otherwise none: the data cannot tell (an instalment taken off its order, a
--     due date moved on an order that lost another), and the row waits, by the earlier rule, for
--     the receipt of a receivable its order wrote on its day (docs/commissions.md).
--
-- A row the posting left without a state (the down payment's and the cash sale's seller rows)
-- takes its instalment's: pending while it is open, released once it is settled, on the day of its
-- last receipt and with what was received on it.
--
-- Each row's instalment is found first and kept negative (so that the rows linked meanwhile do
-- not hide their instalments from the next rows of the order), then made the key. The row being
-- worked on is named in the context variable LINHA, which a failure reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE LEDGER CHAR(1);
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE ISSUED DATE;
  DECLARE VARIABLE IN_ORDER INTEGER;
  DECLARE VARIABLE IN_DAY INTEGER;
  DECLARE VARIABLE ORDER_ROWS INTEGER;
  DECLARE VARIABLE DAY_ROWS INTEGER;
  DECLARE VARIABLE FIRST_WRITTEN INTEGER;
  DECLARE VARIABLE LAST_WRITTEN INTEGER;
  DECLARE VARIABLE OWN INTEGER;
  DECLARE VARIABLE DUE_THAT_DAY INTEGER;
  DECLARE VARIABLE STATE CHAR(1);
  DECLARE VARIABLE PAID_ON DATE;
  DECLARE VARIABLE PAID DOUBLE PRECISION;
  DECLARE VARIABLE INSTALMENT INTEGER;
  DECLARE VARIABLE SETTLED CHAR(1);
  DECLARE VARIABLE LAST_RECEIPT DATE;
  DECLARE VARIABLE RECEIVED DOUBLE PRECISION;
BEGIN
  FOR SELECT 'S', CODIGO, C_VENDA, DATA_VENCIMENTO, DATA,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA ORDER BY CODIGO),
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             COUNT(*) OVER (PARTITION BY C_VENDA),
             COUNT(*) OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMISSOES
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND CODCONTASR IS NULL
      UNION ALL
      SELECT 'A', CODIGO, C_VENDA, DATA_VENCIMENTO, DATA,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA ORDER BY CODIGO),
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             COUNT(*) OVER (PARTITION BY C_VENDA),
             COUNT(*) OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMIARQ
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND CODCONTASR IS NULL
        INTO :LEDGER, :ROW_KEY, :ORDER_KEY, :DUE, :ISSUED, :IN_ORDER, :IN_DAY, :ORDER_ROWS, :DAY_ROWS,
             :STATE, :PAID_ON, :PAID
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                    'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
    -- The first and the last receivable the order's posting certainly wrote.
    SELECT MIN(r.CODIGO), MAX(r.CODIGO)
      FROM CONTASR r
     WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6' AND r.DTLAN IS NOT DISTINCT FROM :ISSUED
       AND (COALESCE(r.TIPO, '0') IN ('1', '3')
            OR COALESCE(r.SEQU, 0) >= 1
               AND NOT EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU AND y.CODIGO < r.CODIGO)
            OR COALESCE(r.SEQU, 0) = 0 AND r.FPGTO IN ('Dinheiro', 'Cheque', 'Cartão'))
      INTO :FIRST_WRITTEN, :LAST_WRITTEN;
    -- The receivables the posting wrote that no row of the ledger named before this fill.
    SELECT COUNT(*) FROM CONTASR r
     WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6' AND r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
       AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
       AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO)
      INTO :OWN;
    INSTALMENT = NULL;
    IF (ORDER_ROWS = OWN) THEN
      SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG FROM (
          SELECT r.CODIGO, r.HIST_PGTO, r.DTPGTO, r.VALOR_PG, ROW_NUMBER() OVER (ORDER BY r.CODIGO) AS PLACE
            FROM CONTASR r
           WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6' AND r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
             AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
             AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO))
       WHERE PLACE = :IN_ORDER
        INTO :INSTALMENT, :SETTLED, :LAST_RECEIPT, :RECEIVED;
    ELSE IF (DUE IS NOT NULL) THEN BEGIN
      SELECT COUNT(*) FROM CONTASR r
       WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
         AND r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
         AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
         AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO)
        INTO :DUE_THAT_DAY;
      IF (DUE_THAT_DAY = DAY_ROWS) THEN
        SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG FROM (
            SELECT r.CODIGO, r.HIST_PGTO, r.DTPGTO, r.VALOR_PG, ROW_NUMBER() OVER (ORDER BY r.CODIGO) AS PLACE
              FROM CONTASR r
             WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
               AND r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
               AND NOT EXISTS (SELECT 1 FROM COMISSOES x WHERE :LEDGER = 'S' AND x.CODCONTASR = r.CODIGO)
               AND NOT EXISTS (SELECT 1 FROM COMIARQ x WHERE :LEDGER = 'A' AND x.CODCONTASR = r.CODIGO))
         WHERE PLACE = :IN_DAY
          INTO :INSTALMENT, :SETTLED, :LAST_RECEIPT, :RECEIVED;
    END
    IF (INSTALMENT IS NOT NULL) THEN BEGIN
      IF (COALESCE(TRIM(STATE), '') = '' AND SETTLED = '1') THEN BEGIN
        STATE = '1';
        PAID_ON = LAST_RECEIPT;
        PAID = ROUND(COALESCE(RECEIVED, 0), 2);
      END ELSE IF (COALESCE(TRIM(STATE), '') = '') THEN
        STATE = '0';
      IF (LEDGER = 'S') THEN
        UPDATE COMISSOES SET CODCONTASR = -:INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
      ELSE
        UPDATE COMIARQ SET CODCONTASR = -:INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
  UPDATE COMISSOES SET CODCONTASR = -CODCONTASR WHERE CODCONTASR < 0;
  UPDATE COMIARQ SET CODCONTASR = -CODCONTASR WHERE CODCONTASR < 0;
END^
SET TERM ; ^
