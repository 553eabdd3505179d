-- A receivable deleted leaves its pending commission rows naming none: they wait, as an earlier
-- version's rows do, for the receipt of a receivable of their order and due date (an instalment
-- entered again by hand), which releases them. Version 0.5 kept them naming the receivable it
-- deleted, which no receipt would ever settle again. Here the pending rows (HIST_PGTO '0') of both
-- ledgers that name a receivable no longer in CONTASR name none; the rows whose receivable is there
-- and every released row keep what they name. No row's state changes.
--
-- The row worked on is named in the context variable LINHA, which a failure reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE ROW_KEY INTEGER;
BEGIN
  FOR SELECT c.CODIGO FROM COMISSOES c
       WHERE c.HIST_PGTO = '0' AND c.CODCONTASR IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM CONTASR r WHERE r.CODIGO = c.CODCONTASR)
        INTO :ROW_KEY
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || ROW_KEY || ' da tabela COMISSOES');
    UPDATE COMISSOES SET CODCONTASR = NULL WHERE CODIGO = :ROW_KEY;
  END
  FOR SELECT c.CODIGO FROM COMIARQ c
       WHERE c.HIST_PGTO = '0' AND c.CODCONTASR IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM CONTASR r WHERE r.CODIGO = c.CODCONTASR)
        INTO :ROW_KEY
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || ROW_KEY || ' da tabela COMIARQ');
    UPDATE COMIARQ SET CODCONTASR = NULL WHERE CODIGO = :ROW_KEY;
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
